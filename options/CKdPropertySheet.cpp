/*
 * Runs a wizard over an ordered row of pages. A button press goes through Press to Move or Finish;
 * Move asks the current page for an answer, turns it into an index and lets ShowFrom look for a
 * page that agrees to be shown. A page must have the same index in pages_ and in the book, and
 * ShowFrom changes active_ only when a page has agreed.
 */
#include "options/CKdPropertySheet.h"

#include <algorithm>
#include <vector>

#include <wx/sizer.h>

#include "options/OptionsXrc.h"

using Direction = WizardNavigation::Direction;

CKdPropertySheet::CKdPropertySheet(std::string_view title, std::string_view finishCaption, std::string helpTopic,
                                   wxWindow* parent, std::size_t startPage)
    : CKdSheetDialog(parent, "wizard_sheet", title, std::move(helpTopic), startPage)
{
    Control(kFinish).SetLabel(wxString::FromUTF8(finishCaption.data(), finishCaption.size()));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(Button::Back); }, kBack.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(Button::Next); }, kNext.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(Button::Finish); }, kFinish.GetId());
    SetWizardButtons(0);
}

void CKdPropertySheet::AddPage(std::unique_ptr<CKdPropertyPage> page)
{
    wxSimplebook& book = Control(kBook);
    book.AddPage(&Keep(std::move(page), book), wxString());
}

int CKdPropertySheet::ShowModal()
{
    // The empty test comes first because size() - 1 would wrap with no pages. A start page past
    // the end is clamped, so 7 with three pages gives 2. If no page from there on agrees, the
    // dialog never opens.
    if (pages_.empty() || !ShowFrom(std::min(GetStartPage(), pages_.size() - 1), Direction::Next))
        return wxID_CANCEL;
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
    return CKdSheetDialog::ShowModal();
}

void CKdPropertySheet::SetWizardButtons(unsigned set)
{
    buttons_ = WizardButtons(set);
    wxButton& next = Control(kNext);
    wxButton& finish = Control(kFinish);
    Control(kBack).Enable(buttons_.IsBackEnabled());
    next.Show(buttons_.IsNextShown());
    next.Enable(buttons_.IsNextEnabled());
    finish.Show(buttons_.IsFinishShown());
    finish.Enable(buttons_.IsFinishEnabled());
    (buttons_.IsFinishShown() ? finish : next).SetDefault();
    // Showing and hiding buttons changes the space they take, so the sizer has to place them
    // again.
    Layout();
}

void CKdPropertySheet::ShowPage(CKdPropertyPage& page) { ShowFrom(IndexOf(page), Direction::Next); }

void CKdPropertySheet::Press(Button button)
{
    switch (button) {
    case Button::Back: Move(Direction::Back); break;
    case Button::Next: Move(Direction::Next); break;
    case Button::Finish: Finish(); break;
    case Button::Cancel: Cancel(); break;
    case Button::Ok:
    case Button::Apply: break;
    }
}

void CKdPropertySheet::Move(Direction direction)
{
    if (active_ == nullptr)
        return;
    CKdPropertyPage& leaving = *active_;
    const int answer = direction == Direction::Next ? leaving.OnWizardNext() : leaving.OnWizardBack();
    const std::optional<std::size_t> target = Navigation().Target(IndexOf(leaving), direction, answer);
    // Without a target the page is not asked to leave at all.
    if (!target || !leaving.OnKillActive())
        return;
    // No page would be shown: the one left stays, shown again.
    if (!ShowFrom(*target, direction))
        leaving.Activate();
}

void CKdPropertySheet::Finish()
{
    if (active_ != nullptr && active_->OnWizardFinish())
        EndDialog(kFinished);
}

bool CKdPropertySheet::ShowFrom(std::size_t index, Direction direction)
{
    const WizardNavigation navigation = Navigation();
    std::optional<std::size_t> candidate = index;
    // After a refusal Beyond gives the next candidate in the same direction. The page is
    // activated, and so filled, before the book switches to it; ChangeSelection sends no page
    // change events. If none agrees, active_ still names the old page.
    for (; candidate; candidate = navigation.Beyond(*candidate, direction)) {
        CKdPropertyPage& page = *pages_[*candidate];
        if (!page.Activate())
            continue;
        Control(kBook).ChangeSelection(*candidate);
        active_ = &page;
        return true;
    }
    return false;
}

WizardNavigation CKdPropertySheet::Navigation() const
{
    std::vector<int> ids;
    for (const CKdPropertyPage* page : pages_)
        ids.push_back(page->GetPageId());
    return WizardNavigation(std::move(ids));
}

XrcLayout CKdPropertySheet::LayoutLookups()
{
    return {&LoadOptionsXrc, "wizard_sheet", "wxDialog", {kBook, kBack, kNext, kFinish, kCancel, kHelp}};
}
