#include "shell/frame/ShellProgrammeEditing.h"

#include "core/CKdBase.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"
#include "core/ShowMessageBox.h"
#include "shell/BusyScope.h"
#include "dialogs/CKdTopicKillDialog.h"
#include "dialogs/CKdTopicMoveDialog.h"
#include "dialogs/CKdTopicPropertyDialog.h"
#include "dialogs/logic/TimeShiftModel.h"
#include "platform/text/Cp1251.h"
#include "shell/frame/CKdFrame.h"
#include "shell/frame/KadrumShell.h"
#include "views/CKdGridView.h"

namespace {

// The jobs keep still while a dialog and what follows it change the model.
class PausedJobs {
public:
    explicit PausedJobs(CKdProcessControl& processes) : processes_(processes) { processes_.PauseProcesses(false); }
    ~PausedJobs() { processes_.ResumeProcesses(false); }
    PausedJobs(const PausedJobs&) = delete;
    PausedJobs& operator=(const PausedJobs&) = delete;

private:
    CKdProcessControl& processes_;
};

} // namespace

bool ShellProgrammeEditing::IsCheckDone(const char* refusalUtf8) const
{
    const CKdBase* database = shell_.GetDocument().GetDatabase();
    if (database == nullptr)
        return false;
    bool pending = false;
    {
        const BusyScope busy(shell_.GetApp());
        pending = TimeShiftModel::AwaitsStartTimeCheck(*database);
    }
    if (pending)
        ShowMessageBox(kd::Utf8ToCp1251(refusalUtf8), kMbIconInformation);
    return !pending;
}

void ShellProgrammeEditing::ShiftBroadcastTimes(CKdTopic& topic)
{
    const CKdKernel* kernel = shell_.GetApp().GetKernel().get();
    CKdBase* database = shell_.GetDocument().GetDatabase();
    if (kernel == nullptr || database == nullptr
        || !IsCheckDone("Время трансляции можно сдвигать только после того, как будут полностью загружены и "
                        "проанализированы все програмы!"))
        return;
    const PausedJobs paused(shell_.GetProcesses());
    CKdTopicMoveDialog dialog(*kernel, *database, topic, shell_.GetFrame());
    if (dialog.ShowModal() == wxID_OK)
        shell_.GetDocument().ShiftChannelTimes(topic, dialog.GetShiftMinutes());
}

void ShellProgrammeEditing::DeleteDubious(CKdTopic& topic)
{
    const CKdKernel* kernel = shell_.GetApp().GetKernel().get();
    CKdBase* database = shell_.GetDocument().GetDatabase();
    if (kernel == nullptr || database == nullptr
        || !IsCheckDone("Сомнительные передачи можно удалять только после того, как будут полностью загружены и "
                        "проанализированы все програмы!"))
        return;
    int days = 0;
    int channels = 0;
    {
        CKdTopicKillDialog dialog(*kernel, *database, topic, shell_.GetFrame());
        if (dialog.ShowModal() != wxID_OK)
            return;
        days = dialog.GetDaysScope();
        channels = dialog.GetChannelsScope();
    }
    const PausedJobs paused(shell_.GetProcesses());
    shell_.GetDocument().DeleteDubiousPrograms(topic, days, channels != 0);
}

bool ShellProgrammeEditing::EditDossier(CKdTopic& topic, CKdReview*& chosen)
{
    chosen = nullptr;
    const CKdKernel* kernel = shell_.GetApp().GetKernel().get();
    CKdBase* database = shell_.GetDocument().GetDatabase();
    if (kernel == nullptr || database == nullptr)
        return false;
    const PausedJobs paused(shell_.GetProcesses());
    CKdTopicPropertyDialog dialog(topic, *kernel, *database,
                                  {shell_.GetApp().GetHtmlFolders(), shell_.GetApp().GetCacheFolder()},
                                  shell_.GetFrame());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    chosen = dialog.GetChosenReview();
    CKdMovie* film = topic.GetFilm();
    if (film != nullptr)
        for (const std::unique_ptr<CKdReview>& review : film->Reviews())
            review->DeleteExportedFiles();
    if (CKdGridView* grid = shell_.GetViews().GetGridView()) {
        if (film != nullptr)
            grid->GetLogic().RefreshProgrammeRow(film, true, true, false);
        else
            grid->GetLogic().RefreshProgrammeRow(&topic, true, true, false);
    }
    shell_.GetDocument().SetModified();
    return true;
}
