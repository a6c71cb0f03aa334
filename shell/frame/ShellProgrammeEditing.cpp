/*
 * Opens the programme dialogs on the main frame and hands back what the user chose. Each method
 * first needs both a kernel and an open database, and gives an empty result without them, just as
 * it does on cancel. The time shift and the dubious removal only return the choice, leaving the
 * caller to apply it; the dossier edit also refreshes the grid and marks the document modified.
 */
#include "shell/frame/ShellProgrammeEditing.h"

#include "core/CKdBase.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"
#include "dialogs/CKdTopicKillDialog.h"
#include "dialogs/CKdTopicMoveDialog.h"
#include "dialogs/CKdTopicPropertyDialog.h"
#include "loading/PausedProcesses.h"
#include "shell/ProcessControlCommands.h"
#include "shell/frame/CKdFrame.h"
#include "shell/frame/KadrumShell.h"
#include "views/CKdGridView.h"

std::optional<int> ShellProgrammeEditing::RunTimeShift(CKdTopic& topic)
{
    const CKdKernel* kernel = shell_.GetApp().GetKernel().get();
    CKdBase* database = shell_.GetDocument().GetDatabase();
    if (kernel == nullptr || database == nullptr)
        return std::nullopt;
    // Its OK may give the channel a standing shift for the source.
    ProcessControlCommands processes(shell_.GetProcesses());
    // Declared before the dialog, so it is destroyed after it, and the pause object spans the
    // dialog's whole life on each return path.
    const PausedProcesses paused(processes);
    CKdTopicMoveDialog dialog(*kernel, *database, topic, shell_.GetFrame());
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // A confirmed shift of 0 is still a value, distinct from the empty result of a cancelled
    // dialog.
    return dialog.GetShiftMinutes();
}

std::optional<GridCommandHost::DubiousScope> ShellProgrammeEditing::RunDubiousRemoval(CKdTopic& topic)
{
    const CKdKernel* kernel = shell_.GetApp().GetKernel().get();
    CKdBase* database = shell_.GetDocument().GetDatabase();
    if (kernel == nullptr || database == nullptr)
        return std::nullopt;
    CKdTopicKillDialog dialog(*kernel, *database, topic, shell_.GetFrame());
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    GridCommandHost::DubiousScope scope;
    scope.days = dialog.GetDaysScope();
    // Any non-zero channel scope counts as all channels.
    scope.allChannels = dialog.GetChannelsScope() != 0;
    return scope;
}

bool ShellProgrammeEditing::EditDossier(CKdTopic& topic, CKdReview*& chosen)
{
    // Cleared before the first return, so the caller never sees an old pointer when the result is
    // false.
    chosen = nullptr;
    const CKdKernel* kernel = shell_.GetApp().GetKernel().get();
    CKdBase* database = shell_.GetDocument().GetDatabase();
    if (kernel == nullptr || database == nullptr)
        return false;
    ProcessControlCommands processes(shell_.GetProcesses());
    const PausedProcesses paused(processes);
    CKdTopicPropertyDialog dialog(topic, *kernel, *database,
                                  {shell_.GetApp().GetHtmlFolders(), shell_.GetApp().GetCacheFolder()},
                                  shell_.GetFrame());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    chosen = dialog.GetChosenReview();
    // Read only after the dialog is confirmed, so the film is the one the topic has by then; it
    // may be null.
    CKdMovie* film = topic.GetFilm();
    if (film != nullptr)
        for (const std::unique_ptr<CKdReview>& review : film->Reviews())
            review->DeleteExportedFiles();
    // With a film the row is refreshed through the film, otherwise through the topic itself.
    if (CKdGridView* grid = shell_.GetViews().GetGridView()) {
        if (film != nullptr)
            grid->GetLogic().RefreshProgrammeRow(film, true, true, false);
        else
            grid->GetLogic().RefreshProgrammeRow(&topic, true, true, false);
    }
    shell_.GetDocument().SetModified();
    return true;
}
