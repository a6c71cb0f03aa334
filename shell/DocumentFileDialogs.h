#pragma once
// The file dialogs of File Open and File Save As. Paths are Windows-1251
// texts; nullopt when the user cancelled.

#include <optional>
#include <string>

class DocumentFileDialogs {
public:
    virtual ~DocumentFileDialogs() = default;

    virtual std::optional<std::string> ChooseFileToOpen() = 0;
    // Starts from the current path (empty for none).
    virtual std::optional<std::string> ChooseFileToSave(const std::string& current) = 0;
};
