/*
 * Builds the about box and sends its links and its help key out to the browser. The constructor
 * lays out the version text, the two links and the picture, then binds the help events to
 * ShowHelp. A link with no address stays visible but disabled.
 */
#include "shell/windows/CKdAboutDialog.h"

#include <utility>

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "core/OpenInBrowser.h"
#include "shell/CKdApp.h"
#include "shell/windows/HelpTopic.h"
#include "ui/KadrumArt.h"
#include "ui/WxText.h"

namespace {

// A link whose target opens through the program's browser launcher, like
// every other address the program opens.
wxHyperlinkCtrl* AddLink(wxWindow* parent, int id, const std::string& text, const std::string& target,
                         const char* tip)
{
    // The control refuses an empty text.
    const wxString label = text.empty() ? wxString(" ") : ToWx(text);
    // The label and the target are separate: the site link shows only the host name but opens the
    // full address.
    auto* link = new wxHyperlinkCtrl(parent, id, label, ToWx(target));
    link->SetToolTip(wxString::FromUTF8(tip));
    // The target is captured by value because the handler outlives this call. The event is not
    // skipped, so the control does not launch the address a second time by itself.
    link->Bind(wxEVT_HYPERLINK, [target](wxHyperlinkEvent&) { OpenInBrowser(target); });
    if (target.empty())
        link->Disable();
    return link;
}

} // namespace

CKdAboutDialog::CKdAboutDialog(wxWindow* parent, std::string programFolder, const std::string& siteUrl,
                               const std::string& mailAddress)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("О программе"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      programFolder_(std::move(programFolder))
{
    auto* text = new wxStaticText(this, kText, wxString::Format("Kadrum %s", CKdApp::GetVersion()),
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    text->SetFont(text->GetFont().Larger().Bold());

    // When no host can be cut out of the address, the link below shows the address as it stands.
    const std::string host = HostName(siteUrl);
    auto* links = new wxFlexGridSizer(2, wxSize(8, 6));
    links->Add(new wxStaticText(this, kSiteLabel, wxString::FromUTF8("Официальный сайт:")), 0,
               wxALIGN_CENTER_VERTICAL);
    links->Add(AddLink(this, kSiteLink, host.empty() ? siteUrl : host, siteUrl, "Посетить официальный сайт"), 0,
               wxALIGN_CENTER_VERTICAL);
    links->Add(new wxStaticText(this, kMailLabel, wxString::FromUTF8("Электронная почта:")), 0,
               wxALIGN_CENTER_VERTICAL);
    // The prefix is added only to a non-empty address; a bare "mailto:" would count as a target
    // and leave the link enabled.
    links->Add(AddLink(this, kMailLink, mailAddress, mailAddress.empty() ? std::string() : "mailto:" + mailAddress,
                       "Написать письмо Автору проекта"),
               0, wxALIGN_CENTER_VERTICAL);

    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(text, 0, wxEXPAND | wxBOTTOM, 12);
    body->Add(links, 0, wxALIGN_CENTER_HORIZONTAL);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, kPicture, KadrumArt::ProgramBitmap(48)), 0, wxALL | wxALIGN_TOP, 12);
    row->Add(body, 1, wxTOP | wxRIGHT | wxBOTTOM | wxEXPAND, 12);

    auto* close = new wxButton(this, kCloseButton, wxString::FromUTF8("Закрыть"));
    close->SetDefault();
    close->SetFocus();
    // The button, Escape and the close box all end the dialog with its id.
    SetAffirmativeId(kCloseButton);
    SetEscapeId(kCloseButton);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND);
    top->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);

    // The hook sees keys before the focused button does. Only a plain F1 is consumed; the rest
    // must be skipped, or Tab, Enter and Escape would stop working in the dialog.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers())
            ShowHelp();
        else
            event.Skip();
    });
    // Help requests that arrive as a help event rather than as the key take the same route.
    Bind(wxEVT_HELP, [this](wxHelpEvent&) { ShowHelp(); });
    CentreOnParent();
}

bool CKdAboutDialog::ShowHelp() const
{
    return OpenHelpTopic(programFolder_, kHelpTopic);
}

std::string CKdAboutDialog::HostName(const std::string& url)
{
    // The scheme goes first, since its colon would otherwise be taken for the port's.
    std::string rest = url;
    if (const size_t scheme = rest.find("://"); scheme != std::string::npos)
        rest.erase(0, scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    return rest.substr(0, rest.find(':'));
}
