/*
 * Holds the page list and the way out that both kinds of sheet use. Cancel button, close box and
 * presses from code all arrive at the derived sheet's Press, which can call Cancel to let the
 * active page object.
 */
#include "options/CKdSheetDialog.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <wx/button.h>

#include "options/OptionsXrc.h"
#include "ui/KadrumArt.h"

CKdSheetDialog::CKdSheetDialog(wxWindow* parent, const char* resource, std::string_view title, std::string helpTopic,
                               std::size_t startPage)
    : CKdDialog(parent, &LoadOptionsXrc, resource, std::move(helpTopic)), startPage_(startPage)
{
    SetTitle(wxString::FromUTF8(title.data(), title.size()));
    SetIcons(KadrumArt::WindowIcons());
    if (wxWindow* help = FindWindow(wxID_HELP))
        help->Enable(!GetHelpTopic().empty());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(Button::Cancel); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Press(Button::Cancel); });
}

CKdSheetDialog::~CKdSheetDialog() = default;

void CKdSheetDialog::PressButton(Button button)
{
    // Posted, not called: a page can press a button from inside its own handler and return before
    // the sheet acts on it.
    CallAfter([this, button] { Press(button); });
}

CKdPropertyPage& CKdSheetDialog::Keep(std::unique_ptr<CKdPropertyPage> page, wxWindow& book)
{
    page->Attach(book, *this);
    page->Hide();
    // The page's window has its parent since Attach, so the unique_ptr lets go and pages_ only
    // refers to it.
    pages_.push_back(page.release());
    return *pages_.back();
}

std::size_t CKdSheetDialog::IndexOf(const CKdPropertyPage& page) const
{
    const auto found = std::find(pages_.begin(), pages_.end(), &page);
    if (found == pages_.end())
        throw std::logic_error("the page is not on this sheet");
    return static_cast<std::size_t>(found - pages_.begin());
}

void CKdSheetDialog::Cancel()
{
    if (active_ != nullptr && !active_->OnQueryCancel())
        return;
    EndDialog(wxID_CANCEL);
}
