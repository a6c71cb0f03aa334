/*
 * Keeps the document's path, the recent-file list and the frame title in step: New, Open and
 * SaveAs reach TakePath only after the document has accepted the file. New and Open first call
 * SaveModified and give up when it returns false. The document can call back into Save through the
 * command set in the constructor.
 */
#include "shell/DocumentController.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/text/Cp1251.h"
#include "shell/CKdDocument.h"
#include "shell/DocumentFileDialogs.h"

namespace {

// Compares the files themselves, so two spellings of one path match; an empty path or a failed
// check counts as different.
bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    const bool same = std::filesystem::equivalent(kd::Cp1251ToUtf8(a), kd::Cp1251ToUtf8(b), error);
    return !error && same;
}

} // namespace

DocumentController::DocumentController(CKdDocument& document, kd::SettingsStore& settings,
                                       DocumentFileDialogs& dialogs)
    : document_(document), dialogs_(dialogs), recent_(settings)
{
    document_.SetSaveCommand([this] { return Save(); });
}

// The save command captures this, so it is withdrawn before the controller is gone.
DocumentController::~DocumentController() { document_.SetSaveCommand({}); }

std::string DocumentController::GetFrameTitle() const { return document_.GetFrameTitle(); }

void DocumentController::TakePath(const std::string& path)
{
    document_.SetPath(path);
    recent_.Add(path);
    if (titleHandler_)
        titleHandler_(GetFrameTitle());
}

bool DocumentController::New()
{
    if (!document_.SaveModified() || !document_.OnNewDocument())
        return false;
    TakePath(document_.GetPath());
    return true;
}

DocumentController::OpenResult DocumentController::Open(const std::string& path)
{
    if (SameFile(path, document_.GetPath()))
        return OpenResult::Opened;
    if (!document_.SaveModified())
        return OpenResult::Cancelled;
    if (!document_.OnOpenDocument(path))
        return OpenResult::Failed;
    TakePath(path);
    return OpenResult::Opened;
}

DocumentController::OpenResult DocumentController::OpenChosen()
{
    const std::optional<std::string> path = dialogs_.ChooseFileToOpen();
    return path ? Open(*path) : OpenResult::Cancelled;
}

DocumentController::OpenResult DocumentController::OpenRecent(std::size_t index)
{
    if (index >= recent_.GetFiles().size())
        return OpenResult::Failed;
    // A copy, because a successful Open changes the list through TakePath.
    const std::string path = recent_.GetFiles()[index];
    const OpenResult result = Open(path);
    // Nothing was added to the list on this path, so the index still names the same entry.
    if (result == OpenResult::Failed)
        recent_.Remove(index);
    return result;
}

bool DocumentController::Save()
{
    if (document_.GetPath().empty())
        return SaveAs();
    // The path is unchanged, so TakePath is not needed here.
    return document_.OnSaveDocument(document_.GetPath());
}

bool DocumentController::SaveAs()
{
    const std::optional<std::string> path = dialogs_.ChooseFileToSave(document_.GetPath());
    if (!path || !document_.OnSaveDocument(*path))
        return false;
    TakePath(*path);
    return true;
}

bool DocumentController::CanClose() { return document_.SaveModified(); }
