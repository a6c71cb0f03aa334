/*
 * Loads the proxy settings into the controls and writes them back in stages. OnApply takes a
 * snapshot of the typed values, lets ProxyPageCheck judge it, stores the password and only then
 * writes the rest, so a refusal at either stage leaves the other settings as they were.
 * UpdateControls follows the two check boxes, and port_ carries the last known port from
 * initialisation through each apply.
 */
#include "options/CKdOptionsProxyPage.h"

#include <wx/stattext.h>

#include "core/RegistrySettings.h"
#include "loading/ProxyPassword.h"
#include "options/OptionsTexts.h"
#include "options/logic/ProxyPageCheck.h"
#include "platform/protect/ProtectException.h"
#include "ui/WxText.h"

namespace rs = RegistrySettings;

namespace {

const XrcControl<wxCheckBox> kEnable {"ID_1362"};
const XrcControl<wxStaticText> kServerLabel {"ID_1363"};
const XrcControl<wxTextCtrl> kServer {"ID_1030"};
const XrcControl<wxStaticText> kPortLabel {"ID_1366"};
const XrcControl<wxTextCtrl> kPort {"ID_1031"};
const XrcControl<wxCheckBox> kAuthenticate {"ID_1360"};
const XrcControl<wxStaticText> kUserLabel {"ID_1364"};
const XrcControl<wxTextCtrl> kUser {"ID_1361"};
const XrcControl<wxStaticText> kPasswordLabel {"ID_1365"};
const XrcControl<wxTextCtrl> kPassword {"ID_1034"};

} // namespace

CKdOptionsProxyPage::CKdOptionsProxyPage(OptionsServices& services)
    : CKdOptionsStorePage(kId, "Сеть::Прокси-сервер", services, {}, {})
{
}

void CKdOptionsProxyPage::OnInitDialog()
{
    const kd::SettingsStore& store = services_.settings;
    Control(kEnable).SetValue(rs::ProxyEnable.IsOn(store));
    Control(kServer).SetValue(ToWx(rs::ProxyServer.Read(store)));
    // The port is remembered as well as shown, because OnApply falls back on it: a stored 8080
    // survives an apply made with the proxy off and an empty edit.
    port_ = rs::ProxyPort.Read(store);
    ShowNumber(Control(kPort), port_);
    Control(kAuthenticate).SetValue(rs::ProxyAuthenticate.IsOn(store));
    Control(kUser).SetValue(ToWx(rs::ProxyUser.Read(store)));
    std::string password;
    try {
        // The string is declared outside the try block, so a read that throws leaves it empty and
        // the page still opens with an empty password edit.
        password = ProxyPassword::Read(store, services_.protector);
    } catch (const kd::ProtectException&) {
        // An unusable key opens nothing; Apply says so if it cannot protect.
    }
    Control(kPassword).SetValue(ToWx(password));
    // The handler does not skip the event, yet the page is still marked changed, because TryBefore
    // sees the click before the bound handlers do.
    for (const auto& box : {kEnable, kAuthenticate})
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); }, box.GetId());
    UpdateControls();
}

void CKdOptionsProxyPage::UpdateControls()
{
    const bool enable = Control(kEnable).GetValue();
    for (const auto& label : {kServerLabel, kPortLabel})
        Control(label).Enable(enable);
    for (const auto& edit : {kServer, kPort})
        Control(edit).Enable(enable);
    Control(kAuthenticate).Enable(enable);
    // The login fields need both boxes. With the proxy off, a ticked kAuthenticate keeps its tick
    // but is disabled together with the user and password, and OnApply still stores the tick.
    const bool login = enable && Control(kAuthenticate).GetValue();
    for (const auto& label : {kUserLabel, kPasswordLabel})
        Control(label).Enable(login);
    for (const auto& edit : {kUser, kPassword})
        Control(edit).Enable(login);
}

bool CKdOptionsProxyPage::OnApply()
{
    // The port stays text in the snapshot, so the check judges exactly what was typed; it becomes
    // a number only after the check has passed.
    const ProxyPageCheck::Typed typed {Control(kEnable).GetValue(), FromWx(Control(kServer).GetValue()),
                                       FromWx(Control(kPort).GetValue()), Control(kAuthenticate).GetValue(),
                                       FromWx(Control(kUser).GetValue())};
    // The check names one refused field, and that field's own control gets the message and the
    // focus. Each case returns, so no later write is reached.
    if (const std::optional<ProxyPageCheck::Field> refused = ProxyPageCheck::Check(typed)) {
        switch (*refused) {
        case ProxyPageCheck::Field::Server: return Refuse(options_texts::kNeedProxyServer, Control(kServer));
        case ProxyPageCheck::Field::Port: return Refuse(options_texts::kNeedProxyPort, Control(kPort));
        case ProxyPageCheck::Field::User: return Refuse(options_texts::kNeedProxyUser, Control(kUser));
        }
    }
    kd::SettingsStore& store = services_.settings;
    // First the password: when it cannot be protected nothing is written.
    try {
        ProxyPassword::Write(store, services_.protector, FromWx(Control(kPassword).GetValue()));
    } catch (const kd::ProtectException&) {
        wxTextCtrl& password = Control(kPassword);
        // A disabled edit cannot take the focus, so the kEnable box, which this page does not
        // disable, stands in for it. The cast gives the conditional a common type, wxWindow&, for
        // a text control and a check box.
        return Refuse(options_texts::kPasswordNotProtected,
                      password.IsEnabled() ? static_cast<wxWindow&>(password) : Control(kEnable));
    }
    // A proxy switched off keeps the port it had when the edit holds none.
    port_ = ProxyPageCheck::Port(typed.port).value_or(port_);
    // The fields are written even when the proxy is off, so the server and user are there again
    // when it is switched back on.
    rs::ProxyEnable.Write(store, typed.enable ? 1 : 0);
    rs::ProxyServer.Write(store, typed.server);
    rs::ProxyPort.Write(store, port_);
    rs::ProxyAuthenticate.Write(store, typed.authenticate ? 1 : 0);
    rs::ProxyUser.Write(store, typed.user);
    return true;
}

XrcLayout CKdOptionsProxyPage::LayoutLookups()
{
    // The tables are empty for this page, so each control it looks up is listed by hand.
    return Layout("dlg_299", {}, {},
                  {kEnable, kServerLabel, kServer, kPortLabel, kPort, kAuthenticate, kUserLabel, kUser, kPasswordLabel,
                   kPassword});
}
