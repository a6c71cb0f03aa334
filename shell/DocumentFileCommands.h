#pragma once
// The file commands of the single document (DocumentController, through
// ControllerFileCommands).

#include <cstddef>

class DocumentFileCommands {
public:
    virtual ~DocumentFileCommands() = default;

    virtual void New() = 0;
    // With the open-file dialog.
    virtual void Open() = 0;
    virtual void Save() = 0;
    virtual void SaveAs() = 0;
    // Entry of the recent-file list, from 0.
    virtual void OpenRecent(std::size_t index) = 0;
};
