/*
 * Puts the windows of the menu commands on screen and turns what they return into plain answers
 * for the caller. The methods read the kernel, database, settings and folders from the application
 * and the document at the moment of the call, so nothing is kept here between two commands. Where
 * the answer is a bool or an optional, anything but OK counts as cancelled, and so does a missing
 * kernel or database that a dialog takes by reference. WizardServices gathers what the export and
 * cover wizards use, and Print borrows its filter editor.
 */
#include "shell/frame/ShellCommandDialogs.h"

#include <optional>

#include <wx/filedlg.h>
#include <wx/stdpaths.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/OpenInBrowser.h"
#include "core/ProgressSink.h"
#include "core/ShowMessageBox.h"
#include "dialogs/AusEntryEditors.h"
#include "dialogs/CKdAutoSelectDialog.h"
#include "dialogs/CKdAutoStatusProgressDialog.h"
#include "dialogs/CKdCatalogueFindDialog.h"
#include "dialogs/CKdCatalogueStatisticsDialog.h"
#include "dialogs/CKdChannelsDialog.h"
#include "dialogs/CKdExpertsDialog.h"
#include "dialogs/CKdFileStatisticsDialog.h"
#include "dialogs/CKdFilterDialog.h"
#include "dialogs/CKdLoadProgramsDialog.h"
#include "dialogs/CKdStartTimeProgressDialog.h"
#include "dialogs/CKdTopicFindDialog.h"
#include "encyclopedia/CKdCatalogueLookup.h"
#include "options/CKdOptionsSheet.h"
#include "platform/protect/SecretProtector.h"
#include "platform/text/Cp1251.h"
#include "printing/CoverParams.h"
#include "printing/windows/CKdAutoExportsDialog.h"
#include "printing/windows/ExportWizards.h"
#include "printing/windows/PrintRun.h"
#include "printing/windows/PrinterSettings.h"
#include "shell/AutoExportListXml.h"
#include "shell/AutoExportSchedule.h"
#include "shell/BusyScope.h"
#include "shell/CoverCommand.h"
#include "shell/FilterListXml.h"
#include "shell/ProcessControlCommands.h"
#include "shell/ProductInfo.h"
#include "shell/SettingsExport.h"
#include "shell/SettingsImport.h"
#include "shell/frame/CKdFrame.h"
#include "shell/frame/KadrumShell.h"
#include "shell/windows/CKdAboutDialog.h"
#include "shell/windows/CKdSettingsExportDialog.h"
#include "shell/windows/ImportChosenSettingsFile.h"
#include "ui/WxText.h"
#include "views/logic/CKdFilter.h"

namespace {


// Labels and masks alternate, separated by bars, and one entry can hold several masks joined by
// semicolons. An odd number of parts would break the pairing. The text is UTF-8 and must pass
// through FromUTF8 before wxWidgets gets it.
constexpr const char* kImportFilter =
    "Архивы (*.zip, *.rar)|*.zip;*.rar|Гипертекстовые файлы (*.htm, *.html)|*.htm;*.html|"
    "Файлы в формате JTV (*.ndx, *.pdt)|*.ndx;*.pdt|Файлы в формате XML (*.xml)|*.xml|"
    "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*";

} // namespace

// The result is null while the shell has no frame. Print needs a reference to the frame, so it
// fetches and tests the frame itself.
wxWindow* ShellCommandDialogs::Parent() const { return shell_.GetFrame(); }

// Returns true only after OK, although settings can change on either answer.
bool ShellCommandDialogs::RunOptions()
{
    // Declared before the services and the sheet, so it is destroyed after both of them.
    const kd::SecretProtector protector;
    CKdApp& app = shell_.GetApp();
    OptionsServices services {app.GetSettings(), protector, shell_.GetSounds()};
    services.kernel = app.GetKernel().get();
    services.base = shell_.GetDocument().GetDatabase();
    // The callback looks up the document when it is called, so the sheet can report a change
    // without knowing the shell.
    services.markDocumentModified = [this] { shell_.GetDocument().SetModified(); };
    services.soundsFolder = app.GetSoundsFolder();
    services.databasesFolder = app.GetDatabasesFolder();
    services.designFolder = app.GetDataFolder(CKdApp::kDesign);
    services.program = wxStandardPaths::Get().GetExecutablePath().utf8_string();
    CKdOptionsSheet sheet(Parent(), services);
    // The answer is stored first because the flush below has to run for a cancelled sheet too.
    const bool confirmed = sheet.ShowModal() == wxID_OK;
    // Apply may have written values also when the sheet was cancelled.
    app.GetSettings().Flush();
    return confirmed;
}

// False means either no kernel or a cancelled dialog; the caller can't tell them apart. In both
// cases the application's settings are not loaded again.
bool ShellCommandDialogs::RunSources()
{
    CKdApp& app = shell_.GetApp();
    const std::shared_ptr<CKdKernel>& kernel = app.GetKernel();
    if (!kernel)
        return false;
    CKdExpertsDialog dialog(*kernel, app.GetSettings(), app.GetHtmlFolders(), Parent());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The application keeps the connection type the dialog stored.
    app.LoadSettings();
    return true;
}

// The dialog gets the caller's list itself, and the result says only whether it was closed with
// OK. A missing kernel or database doesn't stop the planner: both go in as pointers that may be
// null.
bool ShellCommandDialogs::EditAutoExports(CKdApp::AutoExportList& list)
{
    CKdApp& app = shell_.GetApp();
    // The optional separates building the dialog from showing it. Construction happens inside the
    // inner block under the busy state, which ends with that block, while the dialog lives on for
    // ShowModal. A plain local in the block would be gone too early.
    std::optional<CKdAutoExportsDialog> dialog;
    {
        const BusyScope busy(app);
        dialog.emplace(list, app.GetKernel().get(), shell_.GetDocument().GetDatabase(),
                       app.GetDataFolder(CKdApp::kExport), app.GetSettings(), app.GetHtmlFolders(), Parent());
    }
    return dialog->ShowModal() == wxID_OK;
}

// The model holds the addresses of the local filter and export converters, so these must outlive
// the import; the order of declaration sees to that.
void ShellCommandDialogs::ImportSettings()
{
    const kd::SecretProtector protector;
    const FilterListXml filters(shell_.GetApp().GetKernel().get());
    const AutoExportListXml autoExports;
    SettingsXmlModel model {shell_.GetApp(), protector, shell_.GetDocument().GetDatabase()};
    model.filters = &filters;
    model.autoExports = &autoExports;
    // The hooks are only handed over here and nothing is paused yet: when they run is up to the
    // import. ExportSettings differs, as it pauses the processes itself around its dialog.
    SettingsImport::Hooks hooks;
    hooks.pauseProcesses = [this] { shell_.GetProcesses().PauseProcesses(false); };
    hooks.resumeProcesses = [this] { shell_.GetProcesses().ResumeProcesses(false); };
    hooks.reloadSettings = [this] {
        // The planned exports are loaded for the path of the current document, with
        // AutoExportSchedule::ReadEntry passed in as the reader of an entry. The bars follow
        // afterwards, so that they show the settings just loaded.
        shell_.GetApp().LoadAutoExports(shell_.GetDocument().GetPath(), &AutoExportSchedule::ReadEntry);
        shell_.ApplyBarSettings();
    };
    SettingsImport import(model, hooks);
    ImportChosenSettingsFile(Parent(), import);
}

void ShellCommandDialogs::ExportSettings()
{
    const kd::SecretProtector protector;
    const FilterListXml filters(shell_.GetApp().GetKernel().get());
    const AutoExportListXml autoExports;
    SettingsXmlModel model {shell_.GetApp(), protector, shell_.GetDocument().GetDatabase()};
    model.filters = &filters;
    model.autoExports = &autoExports;
    const SettingsExport exporter(model);
    // The processes stay paused for as long as the dialog is open. Pause and resume get the same
    // argument and must remain a pair, so an early return added between them would have to resume
    // first.
    shell_.GetProcesses().PauseProcesses(false);
    CKdSettingsExportDialog dialog(Parent(), exporter, shell_.GetApp().GetDatabasesFolder(),
                                   [this](const std::string& topic) { shell_.ShowHelpTopic(topic); });
    dialog.ShowModal();
    shell_.GetProcesses().ResumeProcesses(false);
}

// The search is both input and output: the dialog starts from it, and it is replaced only after
// OK. A cancelled dialog leaves the caller's values as they were.
bool ShellCommandDialogs::FindProgramme(ProgrammeSearch& search, const std::vector<const CKdFilter*>& filters)
{
    std::vector<std::string> scopes;
    // A null filter still adds an entry, an empty string, so that scopes and filters share their
    // positions. For example, a null filter followed by one titled "A" gives two scopes, "" and
    // "A", and index 1 means the second filter in both lists. Skipping nulls would shift the later
    // ones.
    for (const CKdFilter* filter : filters)
        scopes.push_back(filter != nullptr ? filter->GetTitle() : std::string());
    CKdTopicFindDialog dialog(shell_.GetApp().GetSettings(), search, scopes, Parent());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    search = dialog.GetSearch();
    return true;
}

// Only the kind is passed to the dialog; on OK the whole search is overwritten with the dialog's
// own.
bool ShellCommandDialogs::FindInEncyclopedia(CatalogueSearch& search)
{
    CKdCatalogueFindDialog dialog(shell_.GetApp().GetSettings(), search.kind, Parent());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    search = dialog.GetSearch();
    return true;
}

// An empty list is the answer for a cancelled choice. The paths are returned in the order the file
// dialog lists them.
std::vector<std::string> ShellCommandDialogs::ChooseFilesToImport()
{
    wxFileDialog dialog(Parent(), wxString::FromUTF8("Импорт"), wxString(), wxString(),
                        wxString::FromUTF8(kImportFilter), wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    std::vector<std::string> files;
    if (dialog.ShowModal() != wxID_OK)
        return files;
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const wxString& path : paths)
        files.push_back(FromWx(path));
    return files;
}

void ShellCommandDialogs::Print()
{
    CKdApp& app = shell_.GetApp();
    CKdFrame* frame = shell_.GetFrame();
    // Tested before anything is built, because the run takes the frame by reference.
    if (frame == nullptr)
        return;
    // Parameters and services are moved into the run, which owns them from then on.
    // RunExportWizard can keep its own on the stack because its wizard gets them by reference for
    // one call.
    auto params = std::make_unique<ExportParams>();
    params->Base = shell_.GetDocument().GetDatabase();
    params->Kernel = app.GetKernel().get();
    params->Settings = &app.GetSettings();
    params->Print = true;
    PrintServices services;
    services.settings = &app.GetSettings();
    services.templateFolder = app.GetDataFolder(CKdApp::kPrint);
    services.htmlFolders = app.GetHtmlFolders();
    // Builds the complete set of services and takes only the filter editor from it. That editor
    // refers to the shell and not to this object or the temporary set, so it can be moved on.
    services.filterEditor = WizardServices().filterEditor;
    // Without an open encyclopedia the lookup stays null and the printing goes ahead all the same.
    if (app.GetCatalogue())
        services.catalogue = std::make_unique<CKdCatalogueLookup>(*app.GetCatalogue());
    PrintRun::Start(*frame, std::move(params), std::move(services));
}

void ShellCommandDialogs::ShowPrinterSetup() { PrinterSettings::ShowSetup(Parent()); }

// The result is a value whose callbacks capture the shell by reference instead of this object.
// They may therefore outlive this object but not the shell. Each callback asks for the kernel,
// database or cover list when it runs, so it works with what is open then.
ExportWizardServices ShellCommandDialogs::WizardServices() const
{
    CKdApp& app = shell_.GetApp();
    ExportWizardServices services;
    services.settings = &app.GetSettings();
    services.exportFolder = app.GetDataFolder(CKdApp::kExport);
    services.printFolder = app.GetDataFolder(CKdApp::kPrint);
    services.coversFolder = app.GetDataFolder(CKdApp::kCovers);
    services.htmlFolders = app.GetHtmlFolders();
    // Print and export filters have no columns of their own.
    services.filterEditor = [&shell = shell_](CKdFilter& filter, wxWindow* parent) {
        return CKdFilterDialog::Edit(filter, shell.GetApp().GetKernel().get(), shell.GetDocument().GetDatabase(), true,
                                     parent);
    };
    // "Перейти к..." of the cover films shows the entry's place, recorded.
    services.showCoverFilm = [&shell = shell_](std::size_t entry) {
        const CKdApp::ItemList& covers = shell.GetApp().GetCoverList();
        // The list is read anew at each call and may no longer match the caller's index. With
        // three covers, entry 2 is the last one accepted and entry 3 is ignored, as is an empty
        // slot.
        if (entry < covers.size() && covers[entry])
            shell.GetHistoryPlaces().GoToHistoryItem(*covers[entry], true);
    };
    return services;
}

void ShellCommandDialogs::RunExportWizard()
{
    CKdApp& app = shell_.GetApp();
    ExportParams params;
    params.Base = shell_.GetDocument().GetDatabase();
    params.Kernel = app.GetKernel().get();
    params.Settings = &app.GetSettings();
    // Holds the lookup for the whole function, because params keeps only its address. The optional
    // stays empty when no encyclopedia is open, and params.Catalogue is then left as ExportParams
    // sets it.
    std::optional<CKdCatalogueLookup> lookup;
    if (app.GetCatalogue())
        params.Catalogue = &lookup.emplace(*app.GetCatalogue());
    const ExportWizardServices services = WizardServices();
    ExportWizards::RunExport(Parent(), params, services);
    // Runs whatever the wizard's outcome, since its result isn't looked at here.
    app.GetSettings().Flush();
}

// CoverCommand supplies the parameters and the film list and calls back to show the wizard. The
// callback captures the services by reference, so they are made first and must live until Run
// returns.
void ShellCommandDialogs::RunCoverWizard()
{
    const ExportWizardServices services = WizardServices();
    CoverCommand::Run(shell_.GetApp(), [&](CoverParams& params, CoverFilmList& films) {
        return ExportWizards::RunCover(Parent(), params, films, services);
    });
}

void ShellCommandDialogs::ShowDatabaseStatistics()
{
    const CKdBase* database = shell_.GetDocument().GetDatabase();
    const CKdKernel* kernel = shell_.GetApp().GetKernel().get();
    // The dialog takes both by reference, so with either one missing the command ends without a
    // window or a message.
    if (database == nullptr || kernel == nullptr)
        return;
    CKdFileStatisticsDialog dialog(*database, *kernel, Parent());
    dialog.ShowModal();
}

void ShellCommandDialogs::ShowCatalogueStatistics()
{
    CKdCatalogue* catalogue = shell_.GetApp().GetCatalogue().get();
    if (catalogue == nullptr)
        return;
    CKdCatalogueStatisticsDialog dialog(*catalogue, shell_.GetApp().GetHtmlFolders(), Parent());
    dialog.ShowModal();
}

// No value means that the dialog was cancelled or that the kernel or database is missing. An empty
// list after OK is a different answer, and callers must test the optional before they look at the
// list.
std::optional<std::vector<std::uint16_t>> ShellCommandDialogs::RunChannelSubscription()
{
    CKdApp& app = shell_.GetApp();
    const std::shared_ptr<CKdKernel>& kernel = app.GetKernel();
    CKdBase* database = shell_.GetDocument().GetDatabase();
    if (!kernel || database == nullptr)
        return std::nullopt;
    std::optional<CKdChannelsDialog> dialog;
    {
        // The busy state covers only the building of the dialog and must end before the user can
        // work in it.
        const BusyScope busy(app);
        dialog.emplace(*kernel, *database, app.GetHtmlFolders(), Parent());
    }
    if (dialog->ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog->GetSubscribedNow();
}

// Kernel and database are required, but the encyclopedia is optional and goes in as a pointer that
// may be null.
bool ShellCommandDialogs::RunAutoSelectionSettings()
{
    CKdApp& app = shell_.GetApp();
    const std::shared_ptr<CKdKernel>& kernel = app.GetKernel();
    CKdBase* database = shell_.GetDocument().GetDatabase();
    if (!kernel || database == nullptr)
        return false;
    CKdAutoSelectDialog dialog(*kernel, *database, app.GetCatalogue().get(), AusEntryEditors::Program(),
                               app.GetDataFolder(CKdApp::kCatalogues), Parent());
    return dialog.ShowModal() == wxID_OK;
}

// The caller owns the window through the returned pointer, so the window lasts exactly as long as
// the caller keeps it. OpenAutoSelectionProgress works in the same way.
std::unique_ptr<ProgressSink> ShellCommandDialogs::OpenStartTimeProgress()
{
    return std::make_unique<CKdStartTimeProgressDialog>(Parent());
}

std::unique_ptr<ProgressSink> ShellCommandDialogs::OpenAutoSelectionProgress()
{
    return std::make_unique<CKdAutoStatusProgressDialog>(Parent());
}

bool ShellCommandDialogs::RunLoadPrograms()
{
    const std::shared_ptr<CKdKernel>& kernel = shell_.GetApp().GetKernel();
    if (!kernel)
        return false;
    // This adapter lets the dialog reach the process control. It is declared first so that it
    // outlives the dialog.
    ProcessControlCommands processes(shell_.GetProcesses());
    CKdLoadProgramsDialog dialog(*kernel, processes, Parent());
    return dialog.ShowModal() == wxID_OK;
}

void ShellCommandDialogs::ShowAbout()
{
    CKdAboutDialog dialog(Parent(), shell_.GetApp().GetProgramFolder(), kMakerSiteUrl, kMakerMailAddress);
    dialog.ShowModal();
}

void ShellCommandDialogs::OpenMakerWebSite() { OpenInBrowser(kMakerSiteUrl); }
