#pragma once
// The dialogs, wizards and progress windows that the application and
// document commands open. The window side builds them on the application's
// kernel, encyclopedia and open database; the commands decide when and what
// follows. Every call comes on the user-interface thread. Texts are
// Windows-1251.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/logic/CatalogueSearch.h"
#include "dialogs/logic/ProgrammeSearch.h"
#include "shell/CKdApp.h"

class CKdFilter;
class ProgressSink;

class CommandDialogs {
public:
    using ProgrammeSearch = ::ProgrammeSearch;
    using CatalogueSearch = ::CatalogueSearch;

    virtual ~CommandDialogs() = default;

    // ---- settings ----
    // The options sheet; true on OK (the pages have written the settings).
    virtual bool RunOptions() = 0;
    // The information sources on the kernel; true on OK.
    virtual bool RunSources() = 0;
    // The scheduler of the open database's exports, editing the list in
    // place; true on OK.
    virtual bool EditAutoExports(CKdApp::AutoExportList& list) = 0;
    // The whole settings import: the file choice and the import.
    virtual void ImportSettings() = 0;
    virtual void ExportSettings() = 0;

    // ---- searches: true on OK ----
    virtual bool FindProgramme(ProgrammeSearch& search, const std::vector<const CKdFilter*>& filters) = 0;
    virtual bool FindInEncyclopedia(CatalogueSearch& search) = 0;

    // ---- files, printing, export ----
    // The listing files the user chose to import (full paths); empty when
    // cancelled.
    virtual std::vector<std::string> ChooseFilesToImport() = 0;
    // The print wizard and, when it finished, the preview of what it chose.
    virtual void Print() = 0;
    virtual void ShowPrinterSetup() = 0;
    virtual void RunExportWizard() = 0;

    // ---- the database ----
    virtual void ShowDatabaseStatistics() = 0;
    virtual void ShowCatalogueStatistics() = 0;
    // The subscription dialog on the kernel and the database: on OK the ids
    // of the channels subscribed now that were not, nullopt on Cancel.
    virtual std::optional<std::vector<std::uint16_t>> RunChannelSubscription() = 0;
    // The auto-selection criteria of the database; true on OK.
    virtual bool RunAutoSelectionSettings() = 0;
    // Progress windows, open while the pointer lives.
    virtual std::unique_ptr<ProgressSink> OpenStartTimeProgress() = 0;
    virtual std::unique_ptr<ProgressSink> OpenAutoSelectionProgress() = 0;

    // ---- downloads ----
    // How the next download of programmes searches the sources; true on OK
    // (the sources' next-try times are set for it).
    virtual bool RunLoadPrograms() = 0;

    // ---- the program ----
    virtual void ShowAbout() = 0;
    virtual void OpenMakerWebSite() = 0;
};
