#pragma once
// The dialogs of the menu commands as far as they exist: the about box, the
// maker's web site, the options, the settings exchange, the choice of listing
// files to import, the channel subscription, the information sources, the two
// searches, the load options of a programme download, the two statistics,
// the print, export and cover wizards and the export planner are the real
// ones; every other window of a later part of the program says
// that it is not there yet and answers as cancelled.

#include <string>

#include "printing/windows/ExportWizardServices.h"
#include "shell/CommandDialogs.h"

class KadrumShell;
class wxWindow;

class ShellCommandDialogs : public CommandDialogs {
public:
    explicit ShellCommandDialogs(KadrumShell& shell) : shell_(shell) {}

    bool RunOptions() override;
    bool RunSources() override;
    bool EditAutoExports(CKdApp::AutoExportList& list) override;
    void ImportSettings() override;
    void ExportSettings() override;
    bool FindProgramme(ProgrammeSearch& search, const std::vector<const CKdFilter*>& filters) override;
    bool FindInEncyclopedia(CatalogueSearch& search) override;
    std::vector<std::string> ChooseFilesToImport() override;
    void Print() override;
    void ShowPrinterSetup() override;
    void RunExportWizard() override;
    void ShowDatabaseStatistics() override;
    void ShowCatalogueStatistics() override;
    std::optional<std::vector<std::uint16_t>> RunChannelSubscription() override;
    bool RunAutoSelectionSettings() override;
    std::unique_ptr<ProgressSink> OpenStartTimeProgress() override;
    std::unique_ptr<ProgressSink> OpenAutoSelectionProgress() override;
    bool RunLoadPrograms() override;
    void ShowAbout() override;
    void OpenMakerWebSite() override;

    // The disc-cover wizard on the application's cover list.
    void RunCoverWizard();

private:
    wxWindow* Parent() const;
    // What the print, export and cover wizards use of the program.
    ExportWizardServices WizardServices() const;

    KadrumShell& shell_;
};
