/*
 * Binds the program's menu and toolbar commands to the parts that carry them out, and coordinates
 * those that touch several parts. The constructor fills a table of handlers, some with a state
 * function that says whether the command is enabled or checked. Handlers forward to one target or
 * run a method that shows a dialog, stores the outcome in the application and then refreshes the
 * views. The view mode is the shared state behind most of this: it must be set before the grid,
 * tree, dossier and frame are rebuilt. Programme searches also share the search state and
 * searchFilter_.
 */
#include "shell/ApplicationCommands.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "core/CKdBase.h"
#include "core/RegistrySettings.h"
#include "core/ShowMessageBox.h"
#include "encyclopedia/CKdCatalogue.h"
#include "loading/PausedProcesses.h"
#include "loading/ProcessCommands.h"
#include "loading/QueueListingFiles.h"
#include "platform/text/Cp1251.h"
#include "shell/CKdDocument.h"
#include "shell/CommandDialogs.h"
#include "shell/DocumentFileCommands.h"
#include "shell/DossierCommandTarget.h"
#include "shell/FrameCommandTarget.h"
#include "shell/GridCommandTarget.h"
#include "shell/HistoryCommands.h"
#include "shell/NumberedList.h"
#include "ui/CommandIds.h"

namespace rs = RegistrySettings;

namespace {

// These literals are UTF-8, while ShowMessageBox is given Windows-1251, so each is converted
// before it is shown.
constexpr const char* kConfirmStop = "Процессы будут прерваны. Продолжать?";
constexpr const char* kFilesQueued = "Файлы поставлены в очередь.";
constexpr const char* kFileQueued = "Файл поставлен в очередь.";
constexpr const char* kEmptyDatabase = "База телепередач пуста!";

// The slots of the application's search state.
constexpr std::size_t kWholeWord = 0;
// The slots are positions in one shared array. The dialogs' handlers change their own slots in a
// copy and store it whole, so the slots they do not know keep their values.
constexpr std::size_t kCurrentWindowOnly = 1;
constexpr std::size_t kForward = 2;
constexpr std::size_t kIgnoreReviews = 3;
constexpr std::size_t kCatalogueSearchKind = 5;

// These are view mode numbers and also the kinds of the encyclopedia search; mode 0 is the
// programmes. OnFindInEncyclopedia checks a range from the first to the last, so the numbers must
// stay contiguous.
constexpr std::uint8_t kPersons = 1;
constexpr std::uint8_t kFilms = 2;
constexpr std::uint8_t kCompanies = 3;
constexpr std::uint8_t kFestivals = 4;

void Tell(const char* utf8, unsigned style) { ShowMessageBox(kd::Utf8ToCp1251(utf8), style); }

// The one-block datasets that the tree of an encyclopedia mode loads.
std::vector<CatalogueDataset> DatasetsOfMode(std::uint8_t mode)
{
    using D = CatalogueDataset;
    // Festivals and the programmes mode give an empty list, so leaving them unloads nothing.
    switch (mode) {
    case kPersons:
        return {D::DirectorsByCountry, D::ActorsByCountry,   D::CameramenByCountry, D::ComposersByCountry,
                D::EditorsByCountry,   D::ProducersByCountry, D::WritersByCountry};
    case kFilms: return {D::FilmsByCountry, D::FilmsByYear, D::FilmsByKeyword};
    case kCompanies: return {D::FilmsByCompany};
    default: return {};
    }
}

bool HasChannelDays(const CKdDocument& document)
{
    // A document without a database counts as empty too.
    const CKdBase* database = document.GetDatabase();
    return database != nullptr && !database->Units().empty();
}

// The first value is enabled, the second checked; a command made by Checked can therefore always
// be chosen.
CommandState Enabled(bool on) { return {on, false}; }
CommandState Checked(bool on) { return {true, on}; }

} // namespace

ApplicationCommands::ApplicationCommands(const CommandTargets& targets, AutoExportStorage autoExports)
    : targets_(targets), autoExports_(std::move(autoExports))
{
    AddCommands();
}

void ApplicationCommands::AddCommands()
{
    // The handlers capture these references and outlive this method. They refer to the targets
    // themselves, not to the local names, so the targets must live as long as the table is used.
    CKdApp& app = targets_.app;
    CommandDialogs& dialogs = targets_.dialogs;
    ProcessCommands& processes = targets_.processes;
    HistoryCommands& history = targets_.history;
    DocumentFileCommands& files = targets_.files;
    TreeCommandTarget& tree = targets_.tree;

    table_.Add(kCmdAbout, [&dialogs] { dialogs.ShowAbout(); });
    table_.Add(kCmdOptions, [this] { OnOptions(); });
    table_.Add(kCmdSources, [this] { OnSources(); });
    table_.Add(kCmdFilters, [this] { OnFilters(); });
    table_.Add(kCmdExportPlanner, [this] { OnExportPlanner(); });
    table_.Add(kCmdImportSettings, [&dialogs] { dialogs.ImportSettings(); });
    table_.Add(kCmdExportSettings, [this] { OnExportSettings(); });
    table_.Add(kCmdUpdateModules, [&processes] { processes.UpdateModules(); });
    table_.Add(kCmdUpdatePrograms, [&processes] { processes.UpdatePrograms(); });
    table_.Add(kCmdStartAllProcesses, [&processes] { processes.StartProcessesInWindow(); },
               [&app] { return Enabled(app.IsStopped()); });
    // The answer that ConfirmStopProcesses returns is of no use to the menu and is dropped.
    // Starting and stopping are enabled in opposite states.
    table_.Add(kCmdStopAllProcesses, [this] { ConfirmStopProcesses(); }, [&app] { return Enabled(!app.IsStopped()); });
    table_.Add(kCmdFind, [this] { OnFind(); }, [this] { return Enabled(InProgrammes()); });
    // Find next and previous repeat a stored search, so they also need a text that is not empty.
    const auto findState = [this, &app] { return Enabled(InProgrammes() && !app.GetSearchText().empty()); };
    table_.Add(kCmdFindNext, [this] { FindNext(true); }, findState);
    table_.Add(kCmdFindPrevious, [this] { FindNext(false); }, findState);
    table_.Add(kCmdImportFiles, [this] { OnImportFiles(); });
    table_.Add(kCmdFilePrint, [this] { OnFilePrint(); });
    table_.Add(kCmdMakerWebSite, [&dialogs] { dialogs.OpenMakerWebSite(); });
    // Both commands show the programmes and differ only in the dates toolbar. In programmes mode
    // exactly one of them is checked, in an encyclopedia neither.
    table_.Add(kCmdExpandedProgramme, [this] { ShowProgrammes(false); },
               [this, &tree] { return Checked(InProgrammes() && !tree.IsDatesToolBarOn()); });
    table_.Add(kCmdCompactProgramme, [this] { ShowProgrammes(true); },
               [this, &tree] { return Checked(InProgrammes() && tree.IsDatesToolBarOn()); });
    table_.Add(kCmdCatalogueStatistics, [&dialogs] { dialogs.ShowCatalogueStatistics(); });
    using ModeCommand = std::pair<int, std::uint8_t>;
    for (const ModeCommand& command : {ModeCommand {kCmdPersonsEncyclopedia, kPersons},
                                       ModeCommand {kCmdFestivalsEncyclopedia, kFestivals},
                                       ModeCommand {kCmdFilmsEncyclopedia, kFilms},
                                       ModeCommand {kCmdCompaniesEncyclopedia, kCompanies}}) {
        // Copied out: not every compiler lets a lambda capture a structured binding.
        const std::uint8_t mode = command.second;
        table_.Add(command.first, [this, mode] { SwitchEncyclopedia(mode); },
                   [this, mode] { return ModeState(mode); });
    }
    table_.Add(kCmdFindInEncyclopedia, [this] { OnFindInEncyclopedia(); });
    table_.Add(kCmdNextArticle, [&history] { history.ShowNextArticle(); },
               [&app] { return Enabled(app.GetHistory().CanGoNext(app.GetViewMode())); });
    table_.Add(kCmdPreviousArticle, [&history] { history.ShowPreviousArticle(); },
               [&app] { return Enabled(app.GetHistory().CanGoPrevious(app.GetViewMode())); });
    // The day is selected after the file command, so that the tree works on the document which
    // that command leaves.
    table_.Add(kCmdFileNew, [&files, &tree] {
        files.New();
        tree.SelectToday();
    });
    table_.Add(kCmdFileOpen, [&files, &tree] {
        files.Open();
        tree.SelectToday();
    });
    table_.Add(kCmdPrintSetup, [&dialogs] { dialogs.ShowPrinterSetup(); });

    // The class library's own file commands.
    table_.Add(kCmdFileSave, [&files] { files.Save(); });
    table_.Add(kCmdFileSaveAs, [&files] { files.SaveAs(); });
    // The id is captured by value because the loop goes on changing it. The list position counts
    // from 0: the first recent-file command opens entry 0.
    for (int id = kCmdRecentFile1; id <= kCmdRecentFileLast; ++id)
        table_.Add(id, [&files, id] { files.OpenRecent(static_cast<std::size_t>(id - kCmdRecentFile1)); });
}

CommandState ApplicationCommands::ModeState(std::uint8_t mode) const
{
    return Checked(targets_.app.GetViewMode() == mode);
}

// ---- processes ----

bool ApplicationCommands::ConfirmStopProcesses()
{
    // Anything but Yes, closing the box included, leaves the processes running; true tells the
    // caller that they were told to stop.
    if (ShowMessageBox(kd::Utf8ToCp1251(kConfirmStop), kMbYesNo | kMbIconQuestion) != kIdYes)
        return false;
    targets_.processes.StopAllProcesses();
    return true;
}

// ---- settings ----

void ApplicationCommands::OnOptions()
{
    // The guard lives until the method returns, so the settings are reloaded and the views
    // refreshed before it is released.
    const PausedProcesses paused(targets_.processes);
    if (targets_.dialogs.RunOptions()) {
        // Only accepted options mark the document as modified and save the kernel.
        targets_.document.SetModified();
        targets_.app.SaveKernel();
    }
    // After Cancel too: the pages may have written some values already.
    targets_.app.LoadSettings();
    // The application has read its settings by now, so the views that follow work with the new
    // values.
    targets_.frame.ApplyBarSettings();
    targets_.frame.Redraw();
    targets_.tree.LoadSettings();
    targets_.dossier.ReloadStyleSheets();
    targets_.grid.LoadGridSettings();
}

void ApplicationCommands::OnSources()
{
    const PausedProcesses paused(targets_.processes);
    if (!targets_.dialogs.RunSources())
        return;
    // Saved before the update starts, so the update does not run ahead of the user's choice.
    targets_.app.SaveExpertSettings();
    // The chosen sources are asked at once.
    targets_.processes.UpdatePrograms();
}

void ApplicationCommands::OnFilters()
{
    const PausedProcesses paused(targets_.processes);
    // The filter remembered from the last search may no longer be in the edited list. Until OnFind
    // chooses one again, FindNext searches without a filter.
    if (targets_.grid.EditFilters())
        searchFilter_ = nullptr;
}

void ApplicationCommands::OnExportPlanner()
{
    const PausedProcesses paused(targets_.processes);
    CKdApp& app = targets_.app;
    const std::string& path = targets_.document.GetPath();
    CKdApp::AutoExportList& list = app.GetAutoExports();
    // The dialog works on the application's own list, not on a copy, which is why a refusal has to
    // undo its changes below.
    if (targets_.dialogs.EditAutoExports(list)) {
        // Without a writer the accepted changes stay in memory only.
        if (!autoExports_.write)
            return;
        // Only this database's section: the other databases keep theirs.
        const NumberedList section(CKdApp::AutoExportSection(path), rs::kNumAutoExports);
        kd::SettingsStore& store = app.GetSettings();
        // The index is used directly as a position in the list, so it counts from 0.
        section.Rewrite(store, static_cast<int>(list.size()), [&](int index) {
            autoExports_.write(store, section.Section(), index, list[static_cast<std::size_t>(index)]);
        });
    } else {
        // Emptied first, so that no entry changed in the dialog is left when the stored ones are
        // read again.
        list.clear();
        app.LoadAutoExports(path, autoExports_.read);
    }
}

void ApplicationCommands::OnExportSettings()
{
    const PausedProcesses paused(targets_.processes);
    targets_.dialogs.ExportSettings();
}

// ---- programme search ----

void ApplicationCommands::OnFind()
{
    // Fills the dialog from the stored search, and on acceptance stores the answers before
    // FindNext, which takes its text and options from the application rather than from the dialog.
    CKdApp& app = targets_.app;
    GridCommandTarget& grid = targets_.grid;
    const GridCommandTarget::FilterList list = grid.GetFilterList();
    CKdApp::SearchState state = app.GetSearchState();

    CommandDialogs::ProgrammeSearch search;
    search.pattern = app.GetSearchText();
    search.currentWindowOnly = state[kCurrentWindowOnly] != 0;
    search.wholeWord = state[kWholeWord] != 0;
    // The slot holds forward and the dialog asks for backwards, so the value is inverted here and
    // again when it is stored.
    search.backwards = state[kForward] == 0;
    search.ignoreReviews = state[kIgnoreReviews] != 0;
    search.filter = list.current;
    // Cancel leaves the text, the options and the remembered filter of the previous search in
    // force.
    if (!targets_.dialogs.FindProgramme(search, list.filters))
        return;

    app.SetSearchText(search.pattern);
    state[kCurrentWindowOnly] = search.currentWindowOnly ? 1 : 0;
    state[kWholeWord] = search.wholeWord ? 1 : 0;
    state[kForward] = search.backwards ? 0 : 1;
    state[kIgnoreReviews] = search.ignoreReviews ? 1 : 0;
    app.SetSearchState(state);
    // An index outside the list means no filter: with three filters, 0 to 2 are known, while -1
    // and 3 give null.
    const bool known = search.filter >= 0 && static_cast<std::size_t>(search.filter) < list.filters.size();
    searchFilter_ = known ? list.filters[static_cast<std::size_t>(search.filter)] : nullptr;
    // The grid is touched only when the user picked a filter other than the current one.
    if (known && search.filter != list.current)
        grid.SelectFilter(search.filter);
    // A search beyond the current window goes through the tree, which is switched to its days
    // before the search starts.
    if (!search.currentWindowOnly)
        targets_.tree.SwitchToDays();
    // True means the direction chosen in the dialog, which may be backwards.
    FindNext(true);
}

void ApplicationCommands::FindNext(bool forward)
{
    const CKdApp& app = targets_.app;
    const CKdApp::SearchState& state = app.GetSearchState();
    const bool wholeWord = state[kWholeWord] != 0;
    // The argument is relative to the stored direction: after a backwards search (slot 0), find
    // next gives (false) == true, so it goes back, and find previous gives (false) == false, so it
    // goes ahead.
    const bool ahead = (state[kForward] != 0) == forward;
    const bool ignoreReviews = state[kIgnoreReviews] != 0;
    // The remembered filter goes to the tree only; a search in the current window is made without
    // it.
    if (state[kCurrentWindowOnly] != 0)
        targets_.grid.FindPattern(app.GetSearchText(), wholeWord, ahead, ignoreReviews);
    else
        targets_.tree.FindPattern(app.GetSearchText(), wholeWord, ahead, ignoreReviews, searchFilter_);
}

// ---- files and printing ----

void ApplicationCommands::OnImportFiles()
{
    const std::vector<std::string> files = targets_.dialogs.ChooseFilesToImport();
    // Nothing chosen, so there is nothing to queue and no message.
    if (files.empty())
        return;
    // Files that cannot be copied are skipped without a word.
    QueueListingFiles(files, targets_.app.GetCacheFolder(), targets_.app.GetIncomingCacheFolder());
    Tell(files.size() > 1 ? kFilesQueued : kFileQueued, kMbIconInformation);
}

void ApplicationCommands::OnFilePrint()
{
    // Checked before the print dialog opens, since without channel days there is nothing to print.
    if (!HasChannelDays(targets_.document)) {
        Tell(kEmptyDatabase, kMbIconInformation);
        return;
    }
    targets_.dialogs.Print();
}

// ---- view modes ----

void ApplicationCommands::ShowProgrammes(bool datesToolBar)
{
    // From an encyclopedia the mode changes and the views are rebuilt; within the programmes only
    // the toolbar setting changes, and choosing the form already shown does nothing.
    CKdApp& app = targets_.app;
    const std::int32_t value = datesToolBar ? 1 : 0;
    if (InProgrammes()) {
        if (rs::DatesToolBarOn.Read(app.GetSettings()) == value)
            return;
    } else {
        // Set before the views are rebuilt, since they are meant to be built for the programmes.
        app.SetViewMode(0);
        app.GetHistory().SetPosition(-1);
        targets_.grid.BuildTabs();
        targets_.tree.SwitchMode({});
        targets_.dossier.RecalcLayout();
    }
    // Written before the bars are applied, so that the frame finds the new value.
    rs::DatesToolBarOn.Write(app.GetSettings(), value);
    targets_.frame.ApplyBarSettings();
    targets_.dossier.RefreshCurrentPane();
}

void ApplicationCommands::SwitchEncyclopedia(std::uint8_t mode)
{
    // Choosing the mode that is already shown does nothing, so the tree is not rebuilt and its
    // place is kept.
    if (targets_.app.GetViewMode() != mode)
        SetViewMode(mode, false);
}

void ApplicationCommands::SetViewMode(std::uint8_t mode, bool noRefresh)
{
    CKdApp& app = targets_.app;
    // Has to come before the mode changes, because the datasets to unload are those of the mode
    // being left. There may be no catalogue, and then nothing is unloaded.
    if (const std::shared_ptr<CKdCatalogue>& catalogue = app.GetCatalogue())
        for (const CatalogueDataset dataset : DatasetsOfMode(app.GetViewMode()))
            catalogue->Dataset(dataset).Unload();
    app.SetViewMode(mode);
    // With noRefresh the views still show the old mode, and rebuilding them is left to the caller.
    if (!noRefresh)
        RebuildViews({});
}

void ApplicationCommands::OpenEncyclopedia(std::uint8_t mode, int index, int role)
{
    // Unlike SwitchEncyclopedia this does not stop when the mode is already on, so a new index and
    // role reach the tree in any case.
    targets_.app.SetViewMode(mode);
    TreeCommandTarget::ModeArguments arguments;
    arguments.index = index;
    arguments.role = role;
    RebuildViews(arguments);
}

void ApplicationCommands::OnFindInEncyclopedia()
{
    CKdApp& app = targets_.app;
    CKdApp::SearchState state = app.GetSearchState();
    CommandDialogs::CatalogueSearch search;
    search.kind = state[kCatalogueSearchKind];
    // The kind is checked before it is stored and before it is narrowed to eight bits: 0 or 5 ends
    // the command with the state and the mode unchanged.
    if (!targets_.dialogs.FindInEncyclopedia(search) || search.kind < kPersons || search.kind > kFestivals)
        return;
    state[kCatalogueSearchKind] = search.kind;
    app.SetSearchState(state);
    app.SetViewMode(static_cast<std::uint8_t>(search.kind));
    TreeCommandTarget::ModeArguments arguments;
    arguments.pattern = search.pattern;
    RebuildViews(arguments);
}

// Expects the new view mode to be set already. The arguments tell the tree what to open, and
// default ones ask for nothing in particular; the layout and the bars follow once the tabs and the
// tree are in place.
void ApplicationCommands::RebuildViews(const TreeCommandTarget::ModeArguments& arguments)
{
    targets_.grid.BuildTabs();
    targets_.tree.SwitchMode(arguments);
    targets_.dossier.RecalcLayout();
    targets_.frame.ApplyBarSettings();
}
