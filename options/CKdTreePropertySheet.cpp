/*
 * Runs a set of pages in a tree book. ShowModal builds the tree once, shows the start page and
 * sizes the sheet. After that the book's two events drive the changes: the changing one asks the
 * page left, the changed one activates the page entered. active_ is the page asked next, and
 * positions_ translates page indexes into book positions.
 */
#include "options/CKdTreePropertySheet.h"

#include <algorithm>
#include <vector>

#include <wx/sizer.h>

#include "options/OptionsXrc.h"
#include "options/logic/ApplicablePage.h"
#include "options/logic/PageTree.h"

CKdTreePropertySheet::CKdTreePropertySheet(std::string_view title, std::string helpTopic, wxWindow* parent,
                                           std::size_t startPage)
    : CKdSheetDialog(parent, "options_sheet", title, std::move(helpTopic), startPage)
{
    Control(kApply).Disable();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(Button::Apply); }, kApply.GetId());
}

void CKdTreePropertySheet::AddPage(std::unique_ptr<CKdPropertyPage> page) { Keep(std::move(page), Control(kBook)); }

void CKdTreePropertySheet::SetTreeImages(const wxBitmap& page, const wxBitmap& node)
{
    wxWithImages::Images images;
    images.push_back(wxBitmapBundle(page));
    images.push_back(wxBitmapBundle(node));
    Control(kBook).SetImages(images);
    hasImages_ = true;
}

int CKdTreePropertySheet::ShowModal()
{
    if (pages_.empty())
        return wxID_CANCEL;
    // Filled positions_ mark a built tree, so running the sheet again adds no page twice.
    if (positions_.empty())
        BuildTree();
    // A start index past the end falls back to the last page: 9 with four pages gives 3. The empty
    // case has to be gone by here, or size() - 1 would wrap.
    ShowPage(*pages_[std::min(GetStartPage(), pages_.size() - 1)]);
    // The layout's size of the book is the least it gets: a larger page
    // widens it.
    wxTreebook& book = Control(kBook);
    wxSize least = book.GetMinSize();
    least.IncTo(book.GetBestSize());
    book.SetMinSize(least);
    // Only after the book has its new minimum, so that the sheet grows with it; centring then uses
    // the final size.
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
    return CKdSheetDialog::ShowModal();
}

void CKdTreePropertySheet::BuildTree()
{
    std::vector<std::string> captions;
    for (const CKdPropertyPage* page : pages_)
        captions.push_back(page->GetCaption());
    const PageTree tree(captions);
    wxTreebook& book = Control(kBook);
    for (const PageTree::Item& item : tree.GetItems()) {
        // A negative page index is a node without a page, which the book takes as null.
        wxWindow* page = item.page >= 0 ? pages_[static_cast<std::size_t>(item.page)] : nullptr;
        const wxString label = wxString::FromUTF8(item.label);
        // 0 and 1 follow the order in which SetTreeImages adds the pictures.
        const int image = !hasImages_ ? wxBookCtrlBase::NO_IMAGE : page != nullptr ? 0 : 1;
        // The parent's item index serves as a book position, so items must come in tree order,
        // each parent before its children.
        if (item.parent < 0)
            book.AddPage(page, label, false, image);
        else
            book.InsertSubPage(static_cast<std::size_t>(item.parent), page, label, false, image);
    }
    for (std::size_t position = 0; position < book.GetPageCount(); ++position)
        book.ExpandNode(position);
    for (std::size_t page = 0; page < pages_.size(); ++page)
        positions_.push_back(tree.ItemOfPage(static_cast<int>(page)));
    // Only now: the book selects its first page while it is filled, which
    // is no showing of that page.
    book.Bind(wxEVT_TREEBOOK_PAGE_CHANGING, &CKdTreePropertySheet::OnPageChanging, this);
    book.Bind(wxEVT_TREEBOOK_PAGE_CHANGED, &CKdTreePropertySheet::OnPageChanged, this);
}

void CKdTreePropertySheet::OnPageModified() { Control(kApply).Enable(); }

void CKdTreePropertySheet::ShowPage(CKdPropertyPage& page)
{
    if (&page == active_)
        return;
    page.Activate();
    active_ = &page;
    // ChangeSelection sends no page events, so the handlers do not run and the page is not
    // activated a second time.
    if (!positions_.empty())
        Control(kBook).ChangeSelection(static_cast<std::size_t>(positions_[IndexOf(page)]));
}

void CKdTreePropertySheet::Press(Button button)
{
    switch (button) {
    case Button::Ok: OnOK(); break;
    case Button::Apply:
        // After a refusal the modified marks and the Apply button stay as they are, so the user
        // can correct the page and apply again.
        if (ApplyPages()) {
            for (CKdPropertyPage* page : pages_)
                page->ClearModified();
            Control(kApply).Disable();
        }
        break;
    case Button::Cancel: Cancel(); break;
    case Button::Back:
    case Button::Next:
    case Button::Finish: break;
    }
}

void CKdTreePropertySheet::OnOK()
{
    if (ApplyPages())
        EndDialog(wxID_OK);
}

bool CKdTreePropertySheet::ApplyPages()
{
    // The page shown is asked first; if it refuses, no page is applied.
    if (active_ != nullptr && !active_->OnKillActive())
        return false;
    const std::vector<ApplicablePage*> pages(pages_.begin(), pages_.end());
    // An empty result means that no page refused.
    return !ApplyShownPages(pages).has_value();
}

void CKdTreePropertySheet::OnPageChanging(wxBookCtrlEvent& event)
{
    if (active_ != nullptr && !active_->OnKillActive())
        event.Veto();
}

void CKdTreePropertySheet::OnPageChanged(wxBookCtrlEvent& event)
{
    wxTreebook& book = Control(kBook);
    const int position = event.GetSelection();
    if (position < 0)
        return;
    auto* page = dynamic_cast<CKdPropertyPage*>(book.GetPage(static_cast<std::size_t>(position)));
    if (page == nullptr) {
        // A node without a page of its own shows its first page; the page
        // left has been asked already.
        active_ = nullptr;
        // The node's first child directly follows it, so node 3 leads to position 4. SetSelection,
        // unlike ChangeSelection, sends the events that activate that page; it is posted to let
        // the current change finish first.
        if (static_cast<std::size_t>(position) + 1 < book.GetPageCount())
            CallAfter([this, position] { Control(kBook).SetSelection(static_cast<std::size_t>(position) + 1); });
        return;
    }
    page->Activate();
    active_ = page;
}

XrcLayout CKdTreePropertySheet::LayoutLookups()
{
    return {&LoadOptionsXrc, "options_sheet", "wxDialog", {kBook, kOk, kApply, kCancel, kHelp}};
}
