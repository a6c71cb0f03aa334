#pragma once
// The main-menu commands of the application object, which the frame routes
// here last, after the document's: the settings dialogs and the settings
// exchange, the process switches, the programme search, the import of
// listing files, printing, the switch between the programme view and the
// four encyclopedia views with the search in the encyclopedia, the history
// commands, the file commands and the about box. Each comes with its
// enabling rule. Every dialog that changes data or settings runs with the
// worker processes paused.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/CKdApp.h"
#include "shell/CommandState.h"
#include "shell/CommandTable.h"
#include "shell/CommandTargets.h"
#include "shell/TreeCommandTarget.h"

class CKdAutoExport;
class CKdFilter;

class ApplicationCommands {
public:
    // Writes entry `index` of the section; the scheduled-export record does
    // that itself.
    using AutoExportWriter = std::function<void(kd::SettingsStore&, const std::string& section, int index,
                                                const std::shared_ptr<CKdAutoExport>& entry)>;
    // How the scheduled exports of a database are kept in the settings.
    // Without a writer the scheduler's OK leaves the settings alone.
    struct AutoExportStorage {
        CKdApp::AutoExportReader read;
        AutoExportWriter write;
    };

    explicit ApplicationCommands(const CommandTargets& targets, AutoExportStorage autoExports = {});
    ApplicationCommands(const ApplicationCommands&) = delete;
    ApplicationCommands& operator=(const ApplicationCommands&) = delete;

    bool Handles(int id) const { return table_.Handles(id); }
    // Nothing when the command is disabled.
    void Execute(int id) { table_.Execute(id); }
    CommandState GetState(int id) const { return table_.GetState(id); }

    // Releases what the encyclopedia kept loaded for the old mode and
    // switches; unless told not to, the views and bars follow.
    void SetViewMode(std::uint8_t mode, bool noRefresh);
    // An encyclopedia item shown from a link of the dossier pane.
    void OpenEncyclopedia(std::uint8_t mode, int index, int role);
    // Asks; true when the processes were stopped.
    bool ConfirmStopProcesses();

    // The view filter the programme search is limited to; not owned, null
    // for none.
    const CKdFilter* GetSearchFilter() const { return searchFilter_; }

private:
    void AddCommands();

    void OnOptions();
    void OnSources();
    void OnFilters();
    void OnExportPlanner();
    void OnExportSettings();
    void OnFind();
    void FindNext(bool forward);
    void OnImportFiles();
    void OnFilePrint();
    // F7 (off) and F8 (on): the programme view with the dates toolbar.
    void ShowProgrammes(bool datesToolBar);
    void SwitchEncyclopedia(std::uint8_t mode);
    void OnFindInEncyclopedia();
    // The views and bars after the view mode changed.
    void RebuildViews(const TreeCommandTarget::ModeArguments& arguments);

    CommandState ModeState(std::uint8_t mode) const;
    bool InProgrammes() const { return targets_.app.GetViewMode() == 0; }

    CommandTargets targets_;
    AutoExportStorage autoExports_;
    CommandTable table_;
    const CKdFilter* searchFilter_ = nullptr;
};
