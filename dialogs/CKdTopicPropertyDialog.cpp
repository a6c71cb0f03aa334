/*
 * Edits the details of one programme on up to three pages: overview, announcements and reviews,
 * comments. The constructor copies model_ into the controls, and text and list edits then live in
 * the controls until TakeEdits copies them back and has them checked; Store runs only after that
 * check passes. Changes of tab or selection lead to ShowPage, which picks the page and sets its
 * buttons. Deleting reviews goes another way: the model is told at once. The dialog ends with OK
 * through OnOK, or through GoTo, which also records the chosen review.
 */
#include "dialogs/CKdTopicPropertyDialog.h"

#include <wx/xrc/xmlres.h>

#include "core/CKdKernel.h"
#include "core/CKdReview.h"
#include "core/CountryTable.h"
#include "core/DesignFiles.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdDirectorDialog.h"
#include "dialogs/DialogArt.h"
#include "dialogs/DialogsXrc.h"
#include "dialogs/WebViewPane.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "ui/DialogFit.h"
#include "ui/TabStrip.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kResource = "dlg_516";
// These number the pages of kPages, not the tabs: without the reviews tab, tab 1 stands for page
// 2.
constexpr int kOverviewPage = 0;
constexpr int kReviewsPage = 1;
constexpr int kCommentsPage = 2;
// The tree's pictures: group, announcement, review (normal and selected).
constexpr int kGroupPicture = 0;
// Each kind takes two neighbouring places, normal then selected, so a picture's selected form is
// its number plus one.
constexpr int kAnnouncementPicture = 2;
constexpr int kReviewPicture = 4;

std::string Cp(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

bool Ask(const char* utf8) { return ShowMessageBox(Cp(utf8), kMbYesNo | kMbIconQuestion) == kIdYes; }

// The code itself travels as the row's client data: code 7 is stored as the pointer value 7. It is
// no address, so it must not be dereferenced and there is nothing to free.
void AppendCountry(wxListBox& list, std::uint8_t code)
{
    list.Append(ToWx(std::string(CountryName(code))), reinterpret_cast<void*>(static_cast<std::uintptr_t>(code)));
}

// Undoes the cast of AppendCountry, so it suits only rows added there; the index has to be that of
// an existing row.
std::uint8_t CountryAt(const wxListBox& list, int index)
{
    return static_cast<std::uint8_t>(reinterpret_cast<std::uintptr_t>(list.GetClientData(static_cast<unsigned>(index))));
}

// The value is set after the choices and need not be one of them. ChangeValue sends no text event.
void FillCombo(wxComboBox& box, const std::vector<std::string>& choices, const std::string& value)
{
    for (const std::string& choice : choices)
        box.Append(ToWx(choice));
    box.ChangeValue(ToWx(value));
}

} // namespace

// Ties a tree item to its review. The tree deletes this object with the item, but the review is a
// plain pointer and is not freed here. Group nodes carry no such data, which is how SelectedReview
// tells them apart.
class CKdTopicPropertyDialog::ReviewData : public wxTreeItemData {
public:
    explicit ReviewData(CKdReview* review) : review(review) {}
    CKdReview* review;
};

CKdTopicPropertyDialog::CKdTopicPropertyDialog(CKdTopic& topic, const CKdKernel& kernel, CKdBase& database,
                                               Folders folders, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, kResource, "usage_topic_property.htm"), model_(topic, kernel),
      kernel_(kernel), database_(database), folders_(std::move(folders))
{
    // The dialog, as parent window, deletes the strip, so tabs_ is a plain pointer.
    // AttachUnknownControl puts it in the place the layout keeps under that name.
    tabs_ = new TabStrip(this, wxID_ANY, TabStrip::Side::Bottom);
    wxXmlResource::Get()->AttachUnknownControl("ID_1009", tabs_, this);
    browser_ = std::make_unique<WebViewPane>(*this, "ID_1133");
    browser_->SetBaseFolder(folders_.cache);
    browser_->Clear();
    // A design file that is not found leaves an empty string here, and the dialog opens all the
    // same.
    emptyPage_ = FindDesignFile("dlg_reviews_empty.htm", folders_.html).value_or(std::string());
    reviewStyle_ = FindDesignFile("dlg_reviews_data.xsl", folders_.html).value_or(std::string());

    FillOverview();
    FillReviews();
    Control(kTopicComment).ChangeValue(ToWx(model_.topicComment));
    Control(kFilmComment).ChangeValue(ToWx(model_.filmComment));

    tabs_->AppendTab(wxString::FromUTF8("Обзор"));
    // The middle tab is left out when the model has no reviews page, which shifts the comments tab
    // from 1 to 1 less than its page; ShowPage makes up for it.
    if (model_.HasReviewsPage())
        tabs_->AppendTab(wxString::FromUTF8("Анонсы и рецензии"));
    tabs_->AppendTab(wxString::FromUTF8("Комментарии"));
    // The handlers are bound after the lists and the tree are filled, so filling them cannot call
    // ShowPage too early.
    tabs_->Bind(EVT_TAB_STRIP_CHANGED, [this](wxCommandEvent&) { ShowPage(); });

    const auto update = [this](wxCommandEvent&) { ShowPage(); };
    Control(kDirectors).Bind(wxEVT_LISTBOX, update);
    Control(kAllCountries).Bind(wxEVT_LISTBOX, update);
    Control(kChosenCountries).Bind(wxEVT_LISTBOX, update);
    Control(kReviews).Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { ShowPage(); });
    Control(kReviews).Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { GoTo(); });
    Control(kAllCountries).Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { MoveCountry(true); });
    Control(kChosenCountries).Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { MoveCountry(false); });
    // A double click does what the matching button does, here editing the selected director.
    Control(kDirectors).Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { EditDirector(false); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveCountry(true); }, kChooseCountry.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveCountry(false); }, kDropCountry.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditDirector(true); }, kAddDirector.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditDirector(false); }, kEditDirector.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteDirector(); }, kDeleteDirector.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoTo(); }, kGoTo.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteReview(); }, kDeleteReview.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteAllReviews(); }, kDeleteAll.GetId());

    // Also gives the buttons of the first page their initial state, as nothing is selected yet by
    // the user.
    ShowTab(0);
    FitDialog(*this);
    CentreOnParent();
}

CKdTopicPropertyDialog::~CKdTopicPropertyDialog() = default;

void CKdTopicPropertyDialog::FillOverview()
{
    FillCombo(Control(kRussianTitle), model_.GetRussianTitles(), model_.russianTitle);
    FillCombo(Control(kNativeTitle), model_.GetNativeTitles(), model_.nativeTitle);
    FillCombo(Control(kYear), model_.GetYears(), model_.yearText);
    Control(kSeries).ChangeValue(ToWx(model_.seriesText));
    for (const std::string& director : model_.directors)
        Control(kDirectors).Append(ToWx(director));
    // The two lists split the countries: those the model does not have chosen go here, the chosen
    // ones below, and MoveCountry carries a code from one to the other.
    for (const std::uint8_t code : model_.GetOtherCountries())
        AppendCountry(Control(kAllCountries), code);
    for (const std::uint8_t code : model_.countries)
        AppendCountry(Control(kChosenCountries), code);
    Control(kSourceLine).SetLabel(ToWx(model_.GetSourceLine()));
}

void CKdTopicPropertyDialog::FillReviews()
{
    wxTreeCtrl& tree = Control(kReviews);
    // The order matches the picture constants: 177 and 171 are images 0 and 1 for groups, 173 and
    // 174 are 2 and 3 for announcements, 175 and 176 are 4 and 5 for reviews.
    images_ = DialogArt::MakeList({177, 171, 173, 174, 175, 176});
    tree.SetImageList(images_.get());
    const wxTreeItemId root = tree.AddRoot(wxString());
    // Adds a group with its items and returns its node. With no items it adds nothing and returns
    // an invalid id, which later code tests with IsOk.
    const auto group = [&](const char* title, const std::vector<DossierModel::ReviewItem>& items, int picture) {
        if (items.empty())
            return wxTreeItemId();
        const wxTreeItemId node =
            tree.AppendItem(root, wxString::FromUTF8(title), kGroupPicture, kGroupPicture + 1);
        for (const DossierModel::ReviewItem& entry : items)
            tree.AppendItem(node, ToWx(entry.text), picture, picture + 1, new ReviewData(entry.review));
        tree.Expand(node);
        return node;
    };
    announcements_ = group("Анонсы", model_.GetAnnouncements(), kAnnouncementPicture);
    reviews_ = group("Рецензии", model_.GetReviews(), kReviewPicture);
}

// Takes a tab index. TakeEdits may pass kOverviewPage because the overview is number 0 among both
// tabs and pages.
void CKdTopicPropertyDialog::ShowTab(int index)
{
    tabs_->SetSelection(index);
    ShowPage();
}

void CKdTopicPropertyDialog::ShowPage()
{
    int page = tabs_->GetSelection();
    // With two tabs, tab 1 is the comments, so page 1 is turned into page 2.
    if (page == kReviewsPage && !model_.HasReviewsPage())
        page = kCommentsPage;
    if (page < 0)
        page = kOverviewPage;
    Control(kPages).ChangeSelection(static_cast<std::size_t>(page));
    if (page == kOverviewPage) {
        Control(kChooseCountry).Enable(Control(kAllCountries).GetSelection() != wxNOT_FOUND);
        Control(kDropCountry).Enable(Control(kChosenCountries).GetSelection() != wxNOT_FOUND);
        const bool director = Control(kDirectors).GetSelection() != wxNOT_FOUND;
        Control(kEditDirector).Enable(director);
        Control(kDeleteDirector).Enable(director);
    } else if (page == kReviewsPage) {
        ShowSelectedReview();
        const bool chosen = SelectedReview() != nullptr;
        Control(kGoTo).Enable(chosen);
        Control(kDeleteReview).Enable(chosen);
        wxTreeCtrl& tree = Control(kReviews);
        wxTreeItemIdValue cookie;
        bool any = false;
        // Looks for a group that still has children instead of counting groups, because
        // DeleteAllReviews empties the groups but leaves their nodes in place.
        for (wxTreeItemId node = tree.GetFirstChild(tree.GetRootItem(), cookie); node.IsOk() && !any;
             node = tree.GetNextChild(tree.GetRootItem(), cookie))
            any = tree.GetChildrenCount(node, false) > 0;
        Control(kDeleteAll).Enable(any);
    }
}

// Null when nothing is selected or when a group node is, so callers need just the one test.
CKdReview* CKdTopicPropertyDialog::SelectedReview() const
{
    const wxTreeCtrl& tree = Control(kReviews);
    const wxTreeItemId selected = tree.GetSelection();
    const auto* data = selected.IsOk() ? dynamic_cast<const ReviewData*>(tree.GetItemData(selected)) : nullptr;
    return data == nullptr ? nullptr : data->review;
}

// An announcement is shown from its XML through the style sheet; a review is first exported to
// files. With no review selected, or when the export gives no page, the empty page is used.
void CKdTopicPropertyDialog::ShowSelectedReview()
{
    CKdReview* review = SelectedReview();
    if (review == nullptr) {
        WriteHtmlDocument(*browser_, emptyPage_, folders_.html);
        return;
    }
    if (review->IsAnnouncement()) {
        TransformXml(*browser_, review->GetXml(kernel_, false), reviewStyle_, folders_.html);
        return;
    }
    // The counter gives each export its own name, trp001 then trp002, even when the same review is
    // shown again. The name is appended to the cache folder as it stands, with no separator added.
    ++exported_;
    const std::optional<std::string> page = review->ExportFiles(folders_.cache + kd::Format("trp%03ld", exported_));
    WriteHtmlDocument(*browser_, page.value_or(emptyPage_), folders_.html);
}

void CKdTopicPropertyDialog::MoveCountry(bool choose)
{
    wxListBox& from = Control(choose ? kAllCountries : kChosenCountries);
    wxListBox& to = Control(choose ? kChosenCountries : kAllCountries);
    const int selected = from.GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    // The code has to be read before the row is deleted, since it is stored in that row.
    const std::uint8_t code = CountryAt(from, selected);
    from.Delete(static_cast<unsigned>(selected));
    AppendCountry(to, code);
    // AppendCountry does not report where the row landed, so the row is found again by its code.
    for (unsigned i = 0; i < to.GetCount(); ++i)
        if (CountryAt(to, static_cast<int>(i)) == code)
            to.SetSelection(static_cast<int>(i));
    // Selecting a row from code sends no list event, so the buttons have to be brought up to date
    // here.
    ShowPage();
}

// Adds a director or changes the selected one, depending on the flag. Changing needs a selection;
// adding starts the inner dialog with empty text. Cancelling it leaves the list untouched.
void CKdTopicPropertyDialog::EditDirector(bool add)
{
    wxListBox& list = Control(kDirectors);
    const int selected = list.GetSelection();
    if (!add && selected == wxNOT_FOUND)
        return;
    CKdDirectorDialog dialog(add ? std::string() : FromWx(list.GetString(static_cast<unsigned>(selected))), this);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString text = ToWx(dialog.GetDirectorText());
    if (add) {
        list.SetSelection(list.Append(text));
    } else {
        list.SetString(static_cast<unsigned>(selected), text);
        list.SetSelection(selected);
    }
    ShowPage();
}

void CKdTopicPropertyDialog::DeleteDirector()
{
    wxListBox& list = Control(kDirectors);
    const int selected = list.GetSelection();
    // The selection is tested first, so the question is not asked when there is nothing to delete.
    if (selected == wxNOT_FOUND || !Ask("Режиссёр будет удален из списка. Продолжать?"))
        return;
    list.Delete(static_cast<unsigned>(selected));
    // The row above is selected next: after row 3 goes, row 2; after row 0, the new row 0. An
    // emptied list gets no selection.
    if (list.GetCount() > 0)
        list.SetSelection(selected > 0 ? selected - 1 : 0);
    ShowPage();
}

void CKdTopicPropertyDialog::DeleteReview()
{
    CKdReview* review = SelectedReview();
    if (review == nullptr
        || !Ask(review->IsAnnouncement() ? "Анонс будет удалён. Продолжать?" : "Рецензия будет удалена. Продолжать?"))
        return;
    model_.MarkForDeletion(review);
    wxTreeCtrl& tree = Control(kReviews);
    const wxTreeItemId item = tree.GetSelection();
    const wxTreeItemId parent = tree.GetItemParent(item);
    tree.Delete(item);
    // A group goes with its last item. Its stored id is reset before that, or DeleteAllReviews
    // would later use the id of a deleted node.
    if (parent.IsOk() && tree.GetChildrenCount(parent, false) == 0) {
        if (parent == announcements_)
            announcements_ = wxTreeItemId();
        if (parent == reviews_)
            reviews_ = wxTreeItemId();
        tree.Delete(parent);
    }
    ShowPage();
}

void CKdTopicPropertyDialog::DeleteAllReviews()
{
    if (!Ask("Все анонсы и рецензии будут удалены. Продолжать?"))
        return;
    model_.MarkAllForDeletion();
    wxTreeCtrl& tree = Control(kReviews);
    // The group nodes stay, so their ids remain valid; a group that never existed or was removed
    // has an invalid id and is skipped.
    for (const wxTreeItemId& node : {announcements_, reviews_})
        if (node.IsOk())
            tree.DeleteChildren(node);
    ShowPage();
}

// Ends the dialog like OnOK, storing the edits, but also leaves the selected review in chosen_. A
// group node gives no review, and refused edits keep the dialog open with chosen_ unchanged.
void CKdTopicPropertyDialog::GoTo()
{
    CKdReview* review = SelectedReview();
    if (review == nullptr || !TakeEdits())
        return;
    chosen_ = review;
    model_.Store(database_);
    EndModal(wxID_OK);
}

// Copies the controls into the model, then checks the model. After a refusal the model holds the
// refused values, yet nothing is stored, and the next attempt overwrites them all. Year and series
// lose their outer blanks; titles and comments are taken as typed.
bool CKdTopicPropertyDialog::TakeEdits()
{
    model_.russianTitle = FromWx(Control(kRussianTitle).GetValue());
    model_.nativeTitle = FromWx(Control(kNativeTitle).GetValue());
    model_.yearText = kd::Trimmed(FromWx(Control(kYear).GetValue()));
    model_.seriesText = kd::Trimmed(FromWx(Control(kSeries).GetValue()));
    // Cleared before refilling, here and for the countries, so that a second attempt does not list
    // the entries twice.
    model_.directors.clear();
    for (unsigned i = 0; i < Control(kDirectors).GetCount(); ++i)
        model_.directors.push_back(FromWx(Control(kDirectors).GetString(i)));
    model_.countries.clear();
    for (unsigned i = 0; i < Control(kChosenCountries).GetCount(); ++i)
        model_.countries.push_back(CountryAt(Control(kChosenCountries), static_cast<int>(i)));
    model_.filmComment = FromWx(Control(kFilmComment).GetValue());
    model_.topicComment = FromWx(Control(kTopicComment).GetValue());

    const DossierModel::Refusal refusal = model_.Check();
    if (refusal == DossierModel::Refusal::None)
        return true;
    // The overview comes forward before the message because the year and series boxes are on it,
    // and a box on a hidden page could not usefully take the focus. A refusal other than the year
    // leads to the series box.
    ShowTab(kOverviewPage);
    ShowMessageBox(Cp(DossierModel::RefusalText(refusal)), kMbIconExclamation);
    if (refusal == DossierModel::Refusal::Year)
        Control(kYear).SetFocus();
    else
        Control(kSeries).SetFocus();
    return false;
}

void CKdTopicPropertyDialog::OnOK()
{
    if (!TakeEdits())
        return;
    model_.Store(database_);
    EndModal(wxID_OK);
}

// The tab strip and the browser are not listed, as the constructor attaches them by name.
XrcLayout CKdTopicPropertyDialog::LayoutLookups()
{
    return {&LoadDialogsXrc,
            kResource,
            "wxDialog",
            {kPages, kRussianTitle, kNativeTitle, kYear, kSeries, kDirectors, kAddDirector, kEditDirector,
             kDeleteDirector, kAllCountries, kChooseCountry, kDropCountry, kChosenCountries, kSourceLine, kReviews,
             kGoTo, kDeleteReview, kDeleteAll, kFilmComment, kTopicComment}};
}
