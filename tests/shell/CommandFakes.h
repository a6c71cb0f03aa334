/*
 * Turns the calls that commands make into strings in one log and lets a test choose what the
 * targets and dialogs report back. CommandFixture builds the fakes around that log, gathers them
 * with the application and document of its base class into one CommandTargets, and hands it to
 * both command handlers. A test sets public fields or callbacks first, then asks State for a
 * command's state or runs it with Choose, and finally reads the log. The answers are read at the
 * moment of the call, so a field changed later affects only later commands.
 */
#pragma once
// Stand-ins for what the application and document commands act on. Each
// writes the calls it receives into one shared log, so a test sees their
// order across targets; the dialogs answer as the test scripts them.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ProgressSink.h"
#include "loading/ProcessCommands.h"
#include "shell/ApplicationCommands.h"
#include "shell/CommandDialogs.h"
#include "shell/CommandTargets.h"
#include "shell/DocumentCommands.h"
#include "shell/DocumentFileCommands.h"
#include "shell/DossierCommandTarget.h"
#include "shell/FrameCommandTarget.h"
#include "shell/GridCommandTarget.h"
#include "shell/HistoryCommands.h"
#include "shell/TreeCommandTarget.h"
#include "tests/shell/DocumentFixture.h"
#include "ui/CommandIds.h"

namespace kd::test {

// Entries are kept until a test clears them, so a count covers everything since the last clear.
// The fakes hold a reference to this object, which therefore has to outlive them.
struct CallLog {
    void Add(std::string call) { calls.push_back(std::move(call)); }
    // Compares whole strings, arguments included: after a mark of 2 the log holds "grid.SetMark2",
    // and asking for "grid.SetMark" counts 0.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    bool Has(const std::string& call) const { return Count(call) > 0; }
    // The calls among `wanted`, in the order they came.
    std::vector<std::string> Only(const std::vector<std::string>& wanted) const
    {
        // Walks the log rather than the wanted list, so order and repeats come from the log. With
        // "pause", "files.Save", "resume" logged and {"resume", "pause"} wanted, the result is
        // "pause", "resume".
        std::vector<std::string> result;
        for (const std::string& call : calls)
            if (std::find(wanted.begin(), wanted.end(), call) != wanted.end())
                result.push_back(call);
        return result;
    }
    std::vector<std::string> calls;
};

// Actions are logged, while the const queries answer without logging, so checking a command's
// state leaves no trace in the log.
class LoggingGrid : public GridCommandTarget {
public:
    explicit LoggingGrid(CallLog& log) : log_(log) {}
    void DeleteDubious() override { log_.Add("grid.DeleteDubious"); }
    void ShiftBroadcastTimes() override { log_.Add("grid.ShiftBroadcastTimes"); }
    bool CanShiftBroadcast() const override { return canShift; }
    void ShowRepeatSearchResult() override { log_.Add("grid.ShowRepeatSearchResult"); }
    CommandState OnUpdateFindRepeats() const override { return {}; }
    void AutoSelectDirectors() override { log_.Add("grid.AutoSelectDirectors"); }
    void AutoSelectFilms() override { log_.Add("grid.AutoSelectFilms"); }
    void AutoSelectTitles() override { log_.Add("grid.AutoSelectTitles"); }
    bool CanAutoSelectDirector() const override { return true; }
    bool CanAutoSelectFilm() const override { return true; }
    bool CanAutoSelectTitle() const override { return true; }
    int GetSelectedRowCount() const override { return selectedRows; }
    // The mark is promoted to int and so written as a number, directly after the name: 2 gives
    // "grid.SetMark2".
    void SetMarkOnSelection(std::uint8_t mark) override { log_.Add("grid.SetMark" + std::to_string(mark)); }
    void MarkMustSee() override { log_.Add("grid.MarkMustSee"); }
    void RateAutomatically() override { log_.Add("grid.RateAutomatically"); }
    CommandState OnUpdateClearMark() const override { return {}; }
    // Enabled for every mark, and ticked only for the one equal to focusMark. With focusMark 2, a
    // query for 2 gives {true, true} and one for 3 gives {true, false}.
    CommandState OnUpdateMark(std::uint8_t mark) const override { return {true, mark == focusMark}; }
    CommandState OnUpdateRateAutomatically() const override { return {}; }
    CommandState OnUpdateLoadReviews() const override { return {}; }
    void DeleteAnnouncementsAndReviews() override { log_.Add("grid.DeleteAnnouncementsAndReviews"); }
    CommandState OnUpdateDeleteAnnouncements() const override { return {}; }
    void StopReviewSearch() override { log_.Add("grid.StopReviewSearch"); }
    CommandState OnUpdateStopReviewSearch() const override { return {}; }
    void SelectNextRow() override { log_.Add("grid.SelectNextRow"); }
    void SelectPreviousRow() override { log_.Add("grid.SelectPreviousRow"); }
    void Refill() override { log_.Add("grid.Refill"); }
    void BuildTabs() override { log_.Add("grid.BuildTabs"); }
    void OnChannelsChanged() override { log_.Add("grid.OnChannelsChanged"); }
    void LoadGridSettings() override { log_.Add("grid.LoadGridSettings"); }
    bool EditFilters() override
    {
        log_.Add("grid.EditFilters");
        return filtersChanged;
    }
    FilterList GetFilterList() const override { return filters; }
    void SelectFilter(int tab) override { log_.Add("grid.SelectFilter " + std::to_string(tab)); }
    void FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool titlesOnly) override
    {
        // Flags that are off add nothing, except that the direction is always spelled out. Pattern
        // "abc" with wholeWord and forward set gives "grid.FindPattern abc whole forward".
        log_.Add("grid.FindPattern " + pattern + (wholeWord ? " whole" : "") + (forward ? " forward" : " backward") +
                 (titlesOnly ? " titles" : ""));
    }

    bool canShift = true;
    int selectedRows = 1;
    std::uint8_t focusMark = 0;
    bool filtersChanged = false;
    FilterList filters;

private:
    CallLog& log_;
};

class LoggingTree : public TreeCommandTarget {
public:
    explicit LoggingTree(CallLog& log) : log_(log) {}
    void OnWeekday(int weekday) override { log_.Add("tree.OnWeekday " + std::to_string(weekday)); }
    CommandState OnUpdateWeekday(int) const override { return {}; }
    void OnNow() override { log_.Add("tree.OnNow"); }
    void OnToday() override { log_.Add("tree.OnToday"); }
    CommandState OnUpdateNow() const override { return {}; }
    CommandState OnUpdateToday() const override { return {}; }
    void OnWeekSelected() override { log_.Add("tree.OnWeekSelected"); }
    void OnChannelSelected() override { log_.Add("tree.OnChannelSelected"); }
    bool IsDatesToolBarOn() const override { return datesToolBar; }
    void SwitchMode(const ModeArguments& arguments) override
    {
        log_.Add("tree.SwitchMode");
        // The entry in the log carries no arguments, so the latest ones are kept here for a test
        // to inspect.
        lastMode = arguments;
    }
    void SwitchToDays() override { log_.Add("tree.SwitchToDays"); }
    void SelectToday() override { log_.Add("tree.SelectToday"); }
    void OnChannelsChanged() override { log_.Add("tree.OnChannelsChanged"); }
    void LoadSettings() override { log_.Add("tree.LoadSettings"); }
    bool FindPattern(const std::string& pattern, bool wholeWord, bool forward, bool skipFilmTexts,
                     const CKdFilter* scope) override
    {
        // Uses the same wording as the grid, with skipFilmTexts written as " titles", so expected
        // strings for the two differ only in their prefix.
        log_.Add("tree.FindPattern " + pattern + (wholeWord ? " whole" : "") + (forward ? " forward" : " backward") +
                 (skipFilmTexts ? " titles" : ""));
        // Only the pointer is kept. It may be compared at any time, but following it needs the
        // caller's filter to be still alive.
        lastScope = scope;
        return true;
    }

    bool datesToolBar = false;
    ModeArguments lastMode;
    const CKdFilter* lastScope = nullptr;

private:
    CallLog& log_;
};

class LoggingDossier : public DossierCommandTarget {
public:
    explicit LoggingDossier(CallLog& log) : log_(log) {}
    void ShowDossierDialog() override { log_.Add("dossier.ShowDossierDialog"); }
    CommandState OnUpdateDossier() const override { return {}; }
    void SelectTabByCommand(int number) override { log_.Add("dossier.SelectTabByCommand " + std::to_string(number)); }
    void RefreshCurrentPane() override { log_.Add("dossier.RefreshCurrentPane"); }
    void RecalcLayout() override { log_.Add("dossier.RecalcLayout"); }
    void ReloadStyleSheets() override { log_.Add("dossier.ReloadStyleSheets"); }
    bool ShowsCatalogueFilm() const override { return showsFilm; }

    bool showsFilm = false;

private:
    CallLog& log_;
};

class LoggingFrame : public FrameCommandTarget {
public:
    explicit LoggingFrame(CallLog& log) : log_(log) {}
    void ApplyBarSettings() override { log_.Add("frame.ApplyBarSettings"); }
    void ClearNewChannelsAlert() override { log_.Add("frame.ClearNewChannelsAlert"); }
    void FillChannelCombo() override { log_.Add("frame.FillChannelCombo"); }
    void Redraw() override { log_.Add("frame.Redraw"); }

private:
    CallLog& log_;
};

class LoggingProcesses : public ProcessCommands {
public:
    explicit LoggingProcesses(CallLog& log) : log_(log) {}
    void PauseProcesses(bool) override { log_.Add("pause"); }
    void ResumeProcesses(bool) override { log_.Add("resume"); }
    void StartAllProcesses() override { log_.Add("startAll"); }
    // Logs the call and then sets the stopped flag on the application, so rules that depend on the
    // flag see the change afterwards. Starting has no such counterpart here: StartAllProcesses
    // only logs and leaves the flag as it was.
    void StopAllProcesses() override
    {
        log_.Add("stopAll");
        if (app != nullptr)
            app->SetStopped(true);
    }
    void StartProcessesInWindow() override { log_.Add("startInWindow"); }
    void UpdateModules() override { log_.Add("updateModules"); }
    void UpdatePrograms() override { log_.Add("updatePrograms"); }

    // Told of the stop, as the process control tells it.
    CKdApp* app = nullptr;

private:
    CallLog& log_;
};

class LoggingFiles : public DocumentFileCommands {
public:
    explicit LoggingFiles(CallLog& log) : log_(log) {}
    void New() override { log_.Add("files.New"); }
    void Open() override { log_.Add("files.Open"); }
    void Save() override { log_.Add("files.Save"); }
    void SaveAs() override { log_.Add("files.SaveAs"); }
    void OpenRecent(std::size_t index) override { log_.Add("files.OpenRecent " + std::to_string(index)); }

private:
    CallLog& log_;
};

class LoggingHistory : public HistoryCommands {
public:
    explicit LoggingHistory(CallLog& log) : log_(log) {}
    void ShowNextArticle() override { log_.Add("history.Next"); }
    void ShowPreviousArticle() override { log_.Add("history.Previous"); }
    void AddBookmark() override { log_.Add("history.AddBookmark"); }
    void ShowBookmarks() override { log_.Add("history.ShowBookmarks"); }
    void AddToCoverList() override { log_.Add("history.AddToCoverList"); }
    void ShowCoverWizard() override { log_.Add("history.ShowCoverWizard"); }

private:
    CallLog& log_;
};

// Makes the lifetime of a progress display visible: the constructor logs the opening and the
// destructor the closing. A test can thus check that work happened between
// "startTimeProgress.open" and "startTimeProgress.close".
class LoggingProgress : public ProgressSink {
public:
    // The body has to read name_, since the parameter has already been moved from by then.
    LoggingProgress(CallLog& log, std::string name) : log_(log), name_(std::move(name)) { log_.Add(name_ + ".open"); }
    ~LoggingProgress() override { log_.Add(name_ + ".close"); }
    // Left out of the log, so the number of progress steps does not affect a comparison of calls.
    void SetProgress(int) override {}
    void SetCount(long count) override { log_.Add(name_ + ".count " + std::to_string(count)); }

private:
    CallLog& log_;
    std::string name_;
};

// Each dialog logs its name and answers with what the test set; OK unless
// told otherwise.
class ScriptedDialogs : public CommandDialogs {
public:
    explicit ScriptedDialogs(CallLog& log) : log_(log) {}
    bool RunOptions() override { return Answer("dialogs.Options"); }
    bool RunSources() override { return Answer("dialogs.Sources"); }
    bool EditAutoExports(CKdApp::AutoExportList& list) override
    {
        // The callback edits the caller's list before the answer is given, and does so even when
        // ok is false. That lets a test change the list and then cancel, to see what the command
        // does with the edits.
        if (editAutoExports)
            editAutoExports(list);
        return Answer("dialogs.AutoExports");
    }
    void ImportSettings() override { log_.Add("dialogs.ImportSettings"); }
    void ExportSettings() override { log_.Add("dialogs.ExportSettings"); }
    bool FindProgramme(ProgrammeSearch& search, const std::vector<const CKdFilter*>&) override
    {
        // Copied before the callback runs, so shownSearch holds what the command proposed and not
        // what the test typed in.
        shownSearch = search;
        if (findProgramme)
            findProgramme(search);
        return Answer("dialogs.FindProgramme");
    }
    bool FindInEncyclopedia(CatalogueSearch& search) override
    {
        // The incoming kind has to be saved first, because the next statement replaces the whole
        // search, kind included, with the scripted one. The replacement happens on a cancelled
        // dialog too.
        shownCatalogueKind = search.kind;
        search = catalogueSearch;
        return Answer("dialogs.FindInEncyclopedia");
    }
    std::vector<std::string> ChooseFilesToImport() override
    {
        log_.Add("dialogs.ChooseFilesToImport");
        return filesToImport;
    }
    void Print() override { log_.Add("dialogs.Print"); }
    void ShowPrinterSetup() override { log_.Add("dialogs.PrinterSetup"); }
    void RunExportWizard() override { log_.Add("dialogs.ExportWizard"); }
    void ShowDatabaseStatistics() override { log_.Add("dialogs.DatabaseStatistics"); }
    void ShowCatalogueStatistics() override { log_.Add("dialogs.CatalogueStatistics"); }
    // Cancelling returns nullopt and skips the callback, so nothing is edited. An accepted dialog
    // returns subscribedNow, which may be empty; an empty list is still an answer and differs from
    // a cancel.
    std::optional<std::vector<std::uint16_t>> RunChannelSubscription() override
    {
        log_.Add("dialogs.Channels");
        if (!ok)
            return std::nullopt;
        if (editSubscription)
            editSubscription();
        return subscribedNow;
    }
    bool RunAutoSelectionSettings() override { return Answer("dialogs.AutoSelection"); }
    std::unique_ptr<ProgressSink> OpenStartTimeProgress() override
    {
        return std::make_unique<LoggingProgress>(log_, "startTimeProgress");
    }
    std::unique_ptr<ProgressSink> OpenAutoSelectionProgress() override
    {
        return std::make_unique<LoggingProgress>(log_, "autoSelectionProgress");
    }
    bool RunLoadPrograms() override { return Answer("dialogs.LoadPrograms"); }
    void ShowAbout() override { log_.Add("dialogs.About"); }
    void OpenMakerWebSite() override { log_.Add("dialogs.MakerWebSite"); }

    // Shared by all dialogs that can be cancelled. A test that needs different answers in one run
    // has to change it in between, for example from a callback.
    bool ok = true;
    std::function<void(CKdApp::AutoExportList&)> editAutoExports;
    std::function<void(ProgrammeSearch&)> findProgramme;
    ProgrammeSearch shownSearch;
    CatalogueSearch catalogueSearch;
    // Stays -1 until the encyclopedia search is first shown.
    int shownCatalogueKind = -1;
    std::vector<std::string> filesToImport;
    std::function<void()> editSubscription;
    std::vector<std::uint16_t> subscribedNow;

private:
    // Logs before answering, so a cancelled dialog appears in the log as well.
    bool Answer(const std::string& name)
    {
        log_.Add(name);
        return ok;
    }
    CallLog& log_;
};

// A document fixture with every command target logged and both command
// handlers on them.
class CommandFixture : public DocumentFixture {
public:
    // Without this link StopAllProcesses would only be logged and the application would never
    // count as stopped.
    CommandFixture() { processControl.app = &app; }

    // Opens a generated database and forgets the calls and boxes of the
    // opening.
    void OpenGenerated(int channels = 10, int days = 3)
    {
        // The log and the boxes are cleared last, after every step that might add to them. A
        // failed ASSERT_TRUE leaves only this function, so the calling test runs on with the path
        // unset and nothing cleared.
        const std::string path = WriteGenerated("base.kdm", channels, days);
        ASSERT_TRUE(document.OnOpenDocument(path));
        document.SetPath(path);
        document.SetModified(false);
        boxes.Clear();
        log.calls.clear();
    }
    // Takes the same route with a database that has no content. Unlike OpenGenerated, it does not
    // reset the modified flag.
    void OpenEmpty()
    {
        CKdBase empty;
        const std::string path = Write("empty.kdm", empty);
        ASSERT_TRUE(document.OnOpenDocument(path));
        document.SetPath(path);
        boxes.Clear();
        log.calls.clear();
    }

    // Expects exactly one of the two handlers to know the id; an id known to both or to neither
    // fails the test and prints the id. The state is then read from the handler that knows it.
    CommandState State(int id) const
    {
        EXPECT_NE(applicationCommands.Handles(id), documentCommands.Handles(id)) << id;
        return documentCommands.Handles(id) ? documentCommands.GetState(id) : applicationCommands.GetState(id);
    }
    // Goes straight to Execute without asking for the state, so refusing a disabled command is
    // left to the handlers. An id the document commands do not know goes to the application
    // commands.
    void Choose(int id)
    {
        if (documentCommands.Handles(id))
            documentCommands.Execute(id);
        else
            applicationCommands.Execute(id);
    }

    // Declared before the fakes, so it is built first and destroyed last; members are destroyed in
    // reverse order.
    CallLog log;
    LoggingGrid grid {log};
    LoggingTree tree {log};
    LoggingDossier dossier {log};
    LoggingFrame frame {log};
    LoggingProcesses processControl {log};
    LoggingFiles files {log};
    LoggingHistory history {log};
    ScriptedDialogs dialogs {log};
    // Both handlers below get this same set, which is why calls from either end up in one log in
    // their true order.
    CommandTargets targets {app, document, processControl, files, grid, tree, dossier, frame, dialogs, history};
    std::vector<std::string> writtenExports;
    // The callback replaces the writing of an automatic export. For section "S" and index 1 it
    // adds "S 1" to writtenExports and stores "written" under "Export1", so a test can check both
    // the call and the store. These entries do not go into the log. It captures this, so the
    // fixture must stay where it was built.
    ApplicationCommands applicationCommands {
        targets, {{}, [this](kd::SettingsStore& store, const std::string& section, int index,
                             const std::shared_ptr<CKdAutoExport>&) {
                      writtenExports.push_back(section + " " + std::to_string(index));
                      store.SetString(section, "Export" + std::to_string(index), "written");
                  }}};
    DocumentCommands documentCommands {targets};
};

} // namespace kd::test
