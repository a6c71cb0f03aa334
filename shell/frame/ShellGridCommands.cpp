/*
 * Carries out the programme grid's commands that reach beyond the grid: changes to the document,
 * lookups in the encyclopedia, dialogs and moves in the other views. Simple requests go straight
 * to the document or the programme editing. Dialogs that work on shared lists or on the database
 * run with the jobs paused, and the jobs resume once the dialog is done. Views are fetched at each
 * call and tested, since a pane may not exist.
 */
#include "shell/frame/ShellGridCommands.h"

#include <optional>

#include "core/CKdBase.h"
#include "core/CKdTopic.h"
#include "core/RegistrySettings.h"
#include "dialogs/AusEntryEditors.h"
#include "dialogs/CKdAnalysisProgressDialog.h"
#include "dialogs/CKdAusChoiceDialog.h"
#include "dialogs/CKdAutoStatusProgressDialog.h"
#include "dialogs/CKdFilterDialog.h"
#include "dialogs/CKdFiltersDialog.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CKdCatalogueLookup.h"
#include "loading/PausedProcesses.h"
#include "options/DuplicatesWizard.h"
#include "options/DuplicatesWizardContext.h"
#include "shell/CKdApp.h"
#include "shell/CKdDocument.h"
#include "shell/ProcessControlCommands.h"
#include "shell/frame/CKdFrame.h"
#include "shell/frame/KadrumShell.h"
#include "shell/frame/ShellCommandDialogs.h"
#include "views/CKdDossierView.h"
#include "views/CKdGridView.h"
#include "views/CKdTreeView.h"

namespace {

// The choice dialog of the kind, with the jobs paused: its lists change while
// the programme job may read them. The document has changed after OK.
void RunAutoSelectChoice(KadrumShell& shell, CKdAusChoiceDialog::Kind kind, const std::vector<std::string>& candidates)
{
    CKdBase* database = shell.GetDocument().GetDatabase();
    if (database == nullptr)
        return;
    // The pause works through this adapter, so the adapter must be declared first and destroyed
    // last. The dialog comes after both and is gone before the jobs go on.
    ProcessControlCommands processes(shell.GetProcesses());
    const PausedProcesses paused(processes);
    CKdAusChoiceDialog dialog(kind, candidates, *database, shell.GetApp().GetViewMode() != 0,
                              AusEntryEditors::Program(), shell.GetFrame());
    if (dialog.ShowModal() == wxID_OK)
        shell.GetDocument().SetModified();
}

} // namespace

ShellGridCommands::ShellGridCommands(KadrumShell& shell) : shell_(shell) {}

ShellGridCommands::~ShellGridCommands() = default;

// Calls with true and false must come in pairs, as nothing here remembers the state.
void ShellGridCommands::PauseJobs(bool pause)
{
    if (pause)
        shell_.GetProcesses().PauseProcesses(false);
    else
        shell_.GetProcesses().ResumeProcesses(false);
}

void ShellGridCommands::SetModified() { shell_.GetDocument().SetModified(); }

void ShellGridCommands::CancelReviewSearch(CKdMovie& film) { shell_.GetDocument().CancelReviewSearch(film); }

void ShellGridCommands::DeleteAnnouncementsAndReviews(CKdMovie& film)
{
    shell_.GetDocument().DeleteAnnouncementsAndReviews(film);
}

void ShellGridCommands::ShiftChannelTimes(CKdTopic& topic, int minutes)
{
    shell_.GetDocument().ShiftChannelTimes(topic, minutes);
}

void ShellGridCommands::DeleteDubiousPrograms(const CKdTopic& topic, const DubiousScope& scope)
{
    shell_.GetDocument().DeleteDubiousPrograms(topic, scope.days, scope.allChannels);
}

CatalogueLookup* ShellGridCommands::GetCatalogueLookup()
{
    CKdCatalogue* catalogue = shell_.GetApp().GetCatalogue().get();
    // Keeps one lookup per open encyclopedia, recognised by its address. A change of encyclopedia
    // destroys the old lookup, so callers should ask again instead of storing the pointer. The
    // result is null when none is open.
    if (catalogue != lookupOf_) {
        lookup_ = catalogue == nullptr ? nullptr : std::make_unique<CKdCatalogueLookup>(*catalogue);
        lookupOf_ = catalogue;
    }
    return lookup_.get();
}

// The film record holds positions in the person index, and each one is turned into a name.
// Positions without an entry are skipped, so the list can be shorter than the film's. No
// encyclopedia or an unknown film gives an empty list.
std::vector<std::string> ShellGridCommands::GetCatalogueDirectors(std::uint32_t film)
{
    std::vector<std::string> names;
    CKdCatalogue* catalogue = shell_.GetApp().GetCatalogue().get();
    const auto movie = catalogue == nullptr ? nullptr : catalogue->GetMovie(film);
    if (!movie)
        return names;
    for (const std::uint32_t position : movie->Directors())
        if (const CKdCatPersonIndex* entry = catalogue->Indexes().Persons().Get(position))
            names.push_back(entry->GetName(false));
    return names;
}

std::vector<std::string> ShellGridCommands::GetCatalogueRussianTitles(std::uint32_t film)
{
    std::vector<std::string> titles;
    CKdCatalogue* catalogue = shell_.GetApp().GetCatalogue().get();
    const auto movie = catalogue == nullptr ? nullptr : catalogue->GetMovie(film);
    if (!movie)
        return titles;
    // Entries that are missing or not marked Russian are left out, the rest keep the film's order.
    // Of three titles with only the second one Russian, the result holds just that one.
    for (const std::uint32_t position : movie->Titles())
        if (const CKdCatMovieIndex* entry = catalogue->Indexes().Titles().Get(position); entry && entry->IsRussian())
            titles.emplace_back(entry->Title());
    return titles;
}

std::unique_ptr<ProgressSink> ShellGridCommands::OpenMarkProgress()
{
    return std::make_unique<CKdAnalysisProgressDialog>(shell_.GetFrame());
}

std::unique_ptr<ProgressSink> ShellGridCommands::OpenAutoRatingProgress()
{
    auto dialog = std::make_unique<CKdAutoStatusProgressDialog>(shell_.GetFrame());
    // Set on the concrete dialog before it is returned, because the caller sees only a
    // ProgressSink.
    dialog->SetSelected(0);
    return dialog;
}

std::optional<int> ShellGridCommands::RunTimeShift(CKdTopic& topic)
{
    return shell_.GetProgrammeEditing().RunTimeShift(topic);
}

std::optional<GridCommandHost::DubiousScope> ShellGridCommands::RunDubiousRemoval(CKdTopic& topic)
{
    return shell_.GetProgrammeEditing().RunDubiousRemoval(topic);
}

void ShellGridCommands::RunDirectorsChoice(const std::vector<std::string>& directors)
{
    RunAutoSelectChoice(shell_, CKdAusChoiceDialog::Kind::Directors, directors);
}

void ShellGridCommands::RunFilmsChoice(const std::vector<std::string>& films)
{
    RunAutoSelectChoice(shell_, CKdAusChoiceDialog::Kind::Films, films);
}

void ShellGridCommands::RunTitlesChoice(const std::vector<std::string>& titles)
{
    RunAutoSelectChoice(shell_, CKdAusChoiceDialog::Kind::Titles, titles);
}

// The context carries data both ways: the sample, database and scope go in, and the chosen scope,
// the finds and the "nothing found" flag are read back after the wizard.
GridCommandHost::RepeatSearch ShellGridCommands::RunRepeatSearch(CKdTopic& topic)
{
    CKdApp& app = shell_.GetApp();
    kd::SettingsStore& settings = app.GetSettings();
    DuplicatesWizardContext context;
    context.sample = &topic;
    context.database = shell_.GetDocument().GetDatabase();
    context.kernel = app.GetKernel().get();
    context.wholeDatabase = RegistrySettings::Duplicates.IsOn(settings) ? 1 : 0;
    // Declared outside the block so that the result survives it, while the pause and the hold end
    // there.
    bool finished = false;
    {
        // The search reads the database on its own thread: no job, merge,
        // save or scheduled export may change it while the wizard is open.
        ProcessControlCommands processes(shell_.GetProcesses());
        // The locals are released in reverse order: first the hold on timed work, then the pause,
        // and last the adapter the pause relies on.
        const PausedProcesses paused(processes);
        const KadrumShell::TimedWorkHold held(shell_);
        finished = DuplicatesWizard::Run(shell_.GetFrame(), context,
                                         {shell_.GetBridge(), shell_.GetModelLock(), {}});
    }
    // The scope is stored whether or not the wizard was finished, so the next search starts with
    // the last choice.
    RegistrySettings::Duplicates.Write(settings, context.wholeDatabase);
    settings.Flush();
    return {context.nothingFound, finished, context.chosen};
}

bool ShellGridCommands::RunFiltersDialog()
{
    CKdApp& app = shell_.GetApp();
    const auto editor = [this](CKdFilter& filter, wxWindow* parent) {
        // The fourth argument is false here, while the print and export wizards pass true for
        // filters without columns of their own.
        return CKdFilterDialog::Edit(filter, shell_.GetApp().GetKernel().get(), shell_.GetDocument().GetDatabase(),
                                     false, parent);
    };
    shell_.GetProcesses().PauseProcesses(false);
    CKdFiltersDialog dialog(app.GetSettings(), app.GetKernel().get(), shell_.GetDocument().GetDatabase(),
                            app.GetHtmlFolders(), editor, shell_.GetFrame());
    const bool kept = dialog.ShowModal() == wxID_OK;
    // Saved on cancel as well, and before the jobs resume.
    app.GetSettings().Flush();
    shell_.GetProcesses().ResumeProcesses(false);
    return kept;
}

// Returns false without a tree; otherwise the answer is the tree's own.
bool ShellGridCommands::SelectNeighbourNode(bool next)
{
    CKdTreeView* tree = shell_.GetViews().GetTreeView();
    return tree != nullptr && (next ? tree->GetLogic().SelectNextItem() : tree->GetLogic().SelectPreviousItem());
}

// The order matters: the view mode is switched first, then the bars and tabs are brought in line,
// and the day is selected last, so that the selection acts on views already in mode 0. A missing
// grid or tree skips only its own step.
void ShellGridCommands::ShowProgrammeDay(CKdTopic& topic)
{
    CKdApp& app = shell_.GetApp();
    app.SetViewMode(0);
    shell_.ApplyBarSettings();
    if (CKdGridView* grid = shell_.GetViews().GetGridView())
        grid->GetLogic().BuildTabs();
    if (CKdTreeView* tree = shell_.GetViews().GetTreeView())
        tree->GetLogic().SelectDay(topic.GetDay(), true);
}

void ShellGridCommands::RefreshDossierPanes()
{
    if (CKdDossierView* dossier = shell_.GetViews().GetDossierView())
        dossier->GetLogic().RefreshPanes();
}
