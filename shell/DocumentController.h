#pragma once
// The single-document control of the main window: one document for the
// whole run, reused by File New and File Open, the saves of the File menu,
// the recent-file list and the frame title. The window side routes the
// commands here and shows the title it is told.

#include <cstddef>
#include <functional>
#include <string>

#include "shell/RecentFileList.h"

class CKdDocument;
class DocumentFileDialogs;

namespace kd {
class SettingsStore;
}

class DocumentController {
public:
    enum class OpenResult {
        Opened,
        Cancelled, // the user kept the open database
        Failed,    // the file was refused
    };
    using TitleHandler = std::function<void(const std::string& title)>;

    // The document and the dialogs are not owned and must outlive the
    // controller, which becomes the document's save command.
    DocumentController(CKdDocument& document, kd::SettingsStore& settings, DocumentFileDialogs& dialogs);
    ~DocumentController();
    DocumentController(const DocumentController&) = delete;
    DocumentController& operator=(const DocumentController&) = delete;

    // Told the frame title whenever the document's path changes.
    void SetTitleHandler(TitleHandler handler) { titleHandler_ = std::move(handler); }
    std::string GetFrameTitle() const;

    // File New; true when a database was created or opened.
    bool New();
    // Opens the file in the document; the file already open stays as it is.
    OpenResult Open(const std::string& path);
    // File Open with its dialog.
    OpenResult OpenChosen();
    // An entry of the recent-file list (from 0); a file that cannot be
    // opened leaves the list.
    OpenResult OpenRecent(std::size_t index);
    // The path's file, or Save As without a path.
    bool Save();
    bool SaveAs();
    // Before the window closes: false keeps it open.
    bool CanClose();

    const RecentFileList& GetRecentFiles() const { return recent_; }

private:
    void TakePath(const std::string& path);

    CKdDocument& document_;
    DocumentFileDialogs& dialogs_;
    RecentFileList recent_;
    TitleHandler titleHandler_;
};
