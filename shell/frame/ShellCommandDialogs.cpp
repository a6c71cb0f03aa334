#include "shell/frame/ShellCommandDialogs.h"

#include <wx/filedlg.h>
#include <wx/stdpaths.h>

#include "core/OpenInBrowser.h"
#include "core/ProgressSink.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdAutoStatusProgressDialog.h"
#include "dialogs/CKdStartTimeProgressDialog.h"
#include "options/CKdOptionsSheet.h"
#include "platform/protect/SecretProtector.h"
#include "platform/text/Cp1251.h"
#include "shell/AutoExportListXml.h"
#include "shell/AutoExportSchedule.h"
#include "shell/FilterListXml.h"
#include "shell/ProductInfo.h"
#include "shell/SettingsExport.h"
#include "shell/SettingsImport.h"
#include "shell/frame/CKdFrame.h"
#include "shell/frame/KadrumShell.h"
#include "shell/windows/CKdAboutDialog.h"
#include "shell/windows/CKdSettingsExportDialog.h"
#include "shell/windows/ImportChosenSettingsFile.h"
#include "shell/windows/WxText.h"

namespace {

constexpr unsigned kInformation = 64;

constexpr const char* kImportFilter =
    "Архивы (*.zip, *.rar)|*.zip;*.rar|Гипертекстовые файлы (*.htm, *.html)|*.htm;*.html|"
    "Файлы в формате JTV (*.ndx, *.pdt)|*.ndx;*.pdt|Файлы в формате XML (*.xml)|*.xml|"
    "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*";

} // namespace

void ShellCommandDialogs::NotYet(const char* windowUtf8)
{
    ShowMessageBox(kd::Utf8ToCp1251(std::string("Окно «") + windowUtf8 + "» ещё не готово в этой версии Kadrum."),
                   kInformation);
}

wxWindow* ShellCommandDialogs::Parent() const { return shell_.GetFrame(); }

bool ShellCommandDialogs::RunOptions()
{
    const kd::SecretProtector protector;
    CKdApp& app = shell_.GetApp();
    OptionsServices services {app.GetSettings(), protector, shell_.GetSounds()};
    services.kernel = app.GetKernel().get();
    services.base = shell_.GetDocument().GetDatabase();
    services.markDocumentModified = [this] { shell_.GetDocument().SetModified(); };
    services.soundsFolder = app.GetSoundsFolder();
    services.databasesFolder = app.GetDatabasesFolder();
    services.designFolder = app.GetDataFolder(CKdApp::kDesign);
    services.program = wxStandardPaths::Get().GetExecutablePath().utf8_string();
    CKdOptionsSheet sheet(Parent(), services);
    const bool confirmed = sheet.ShowModal() == wxID_OK;
    // Apply may have written values also when the sheet was cancelled.
    app.GetSettings().Flush();
    return confirmed;
}

bool ShellCommandDialogs::RunSources()
{
    NotYet("Источники информации");
    return false;
}

bool ShellCommandDialogs::EditAutoExports(CKdApp::AutoExportList&)
{
    NotYet("Планировщик экспорта");
    return false;
}

void ShellCommandDialogs::ImportSettings()
{
    const kd::SecretProtector protector;
    const FilterListXml filters(shell_.GetApp().GetKernel().get());
    const AutoExportListXml autoExports;
    SettingsXmlModel model {shell_.GetApp(), protector, shell_.GetDocument().GetDatabase()};
    model.filters = &filters;
    model.autoExports = &autoExports;
    SettingsImport::Hooks hooks;
    hooks.pauseProcesses = [this] { shell_.GetProcesses().PauseProcesses(false); };
    hooks.resumeProcesses = [this] { shell_.GetProcesses().ResumeProcesses(false); };
    hooks.reloadSettings = [this] {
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
    shell_.GetProcesses().PauseProcesses(false);
    CKdSettingsExportDialog dialog(Parent(), exporter, shell_.GetApp().GetDatabasesFolder(),
                                   [this](const std::string& topic) { shell_.ShowHelpTopic(topic); });
    dialog.ShowModal();
    shell_.GetProcesses().ResumeProcesses(false);
}

bool ShellCommandDialogs::FindProgramme(ProgrammeSearch&, const std::vector<const CKdFilter*>&)
{
    NotYet("Поиск");
    return false;
}

bool ShellCommandDialogs::FindInEncyclopedia(CatalogueSearch&)
{
    NotYet("Поиск в Энциклопедии");
    return false;
}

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

void ShellCommandDialogs::Print() { NotYet("Печать"); }

void ShellCommandDialogs::ShowPrinterSetup() { NotYet("Установки принтера"); }

void ShellCommandDialogs::RunExportWizard() { NotYet("Экспорт"); }

void ShellCommandDialogs::ShowDatabaseStatistics() { NotYet("Статистика базы"); }

void ShellCommandDialogs::ShowCatalogueStatistics() { NotYet("Статистика Энциклопедии"); }

std::optional<std::vector<CKdCondition>> ShellCommandDialogs::RunChannelSubscription()
{
    NotYet("Телеканалы");
    return std::nullopt;
}

bool ShellCommandDialogs::RunAutoSelectionSettings()
{
    NotYet("Автоматическое выделение");
    return false;
}

std::unique_ptr<ProgressSink> ShellCommandDialogs::OpenStartTimeProgress()
{
    return std::make_unique<CKdStartTimeProgressDialog>(Parent());
}

std::unique_ptr<ProgressSink> ShellCommandDialogs::OpenAutoSelectionProgress()
{
    return std::make_unique<CKdAutoStatusProgressDialog>(Parent());
}

void ShellCommandDialogs::ShowAbout()
{
    CKdAboutDialog dialog(Parent(), shell_.GetApp().GetProgramFolder(), kMakerSiteUrl, kMakerMailAddress);
    dialog.ShowModal();
}

void ShellCommandDialogs::OpenMakerWebSite() { OpenInBrowser(kMakerSiteUrl); }
