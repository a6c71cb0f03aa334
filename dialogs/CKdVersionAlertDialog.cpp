/*
 * Shows the notes of a new version and records that version in the settings as soon as the window
 * is built, not when it closes. The three ways of closing meet in Finish, which removes the notes
 * file and then reports the closing once. The visit button only opens the web site and leaves the
 * window up.
 */
#include "dialogs/CKdVersionAlertDialog.h"

#include <filesystem>

#include "dialogs/CKdBannerCtrl.h"
#include "dialogs/DialogsXrc.h"
#include "dialogs/VersionNotes.h"
#include "dialogs/WebViewPane.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"

namespace {

constexpr const char* kResource = "dlg_222";

std::filesystem::path NotesPath(AlertWindowHost& host)
{
    // The names are joined without a separator, so the cache folder must end in one.
    return kd::Cp1251ToUtf8(host.GetCacheFolder() + VersionNotes::kFile);
}

} // namespace

CKdVersionAlertDialog::CKdVersionAlertDialog(wxWindow* parent, AlertWindowHost& host, std::string version,
                                             ClosedHandler closed)
    : CKdAlertDialog(parent, Kind::Version, kResource, "usage_alert_versions.htm",
                     BannerText("Вышла новая версия Kadrum!",
                                "Вы можете установить новую, более мощную версию Kadrum!", 4, 32),
                     host, std::move(closed)),
      version_(std::move(version))
{
    browser_ = std::make_unique<WebViewPane>(*this, "ID_1133");
    // Uses version_, because the parameter was moved from in the initializer list.
    VersionNotes::Show(*browser_, host.GetCacheFolder(), host.GetHtmlFolders(), version_);
    host.GetSettings().SetString("Downloads", "AppVersion", version_);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Host().OpenMakerWebSite(); }, kVisit.GetId());
    Control(kVisit).SetDefault();
    FitDialog(*this);
    ShowOverParent();
}

CKdVersionAlertDialog::~CKdVersionAlertDialog() = default;

void CKdVersionAlertDialog::Finish()
{
    if (HasReported())
        return;
    std::error_code ignored;
    // The error_code overload keeps a missing or locked file from throwing, so the closing is
    // still reported.
    std::filesystem::remove(NotesPath(Host()), ignored);
    ReportClosed();
}

XrcLayout CKdVersionAlertDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, kResource, "wxDialog", {kBannerControl, kVisit}};
}
