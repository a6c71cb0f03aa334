/*
 * Lists the days with new recommendations and, on leaving, asks the host to show the programmes of
 * the chosen one. days_ runs parallel to the list box, so a selected index finds its day. The
 * button, Esc, the close box and a double click on a dated line lead to OnShow, which ends by
 * reporting the closing through the base class.
 */
#include "dialogs/CKdAdvicesAlertDialog.h"


#include "core/ShowMessageBox.h"
#include "dialogs/CKdBannerCtrl.h"
#include "dialogs/DialogsXrc.h"
#include "dialogs/logic/AdviceDayList.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kResource = "dlg_251";

} // namespace

CKdAdvicesAlertDialog::CKdAdvicesAlertDialog(wxWindow* parent, AlertWindowHost& host,
                                             const std::vector<std::uint32_t>& days, ClosedHandler closed)
    : CKdAlertDialog(parent, Kind::Advices, kResource, {},
                     BannerText("В базу поступили новые рекомендации!",
                                "Ознакомьтесь со списком дней, на которые поступили рекомендации.", 4, 43),
                     host, std::move(closed))
{
    wxListBox& list = Control(kDays);
    for (const AdviceDayList::Line& line : AdviceDayList::Lines(days)) {
        list.Append(ToWx(line.text));
        days_.push_back(line.day);
    }
    if (!days_.empty())
        list.SetSelection(0);
    wxButton& show = Control(kShow);
    show.Enable(!days_.empty());
    show.SetDefault();
    list.Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Control(kShow).Enable(Control(kDays).GetSelection() >= 0); });
    list.Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        const int selected = Control(kDays).GetSelection();
        // A line whose day is 0 ignores the double click, though the button still accepts it.
        if (selected >= 0 && days_[static_cast<std::size_t>(selected)] != 0)
            OnShow();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnShow(); }, kShow.GetId());
    FitDialog(*this);
    ShowOverParent();
}

void CKdAdvicesAlertDialog::OnShow()
{
    // The window outlives its report until the deferred handler runs, so a second request in
    // between must do nothing.
    if (HasReported())
        return;
    const int selected = Control(kDays).GetSelection();
    // Esc or the close box can come with no line selected; day 0 is then passed on, as for a line
    // that carries 0.
    const std::time_t day = selected >= 0 ? days_[static_cast<std::size_t>(selected)] : 0;
    const bool found = Host().ShowProgrammes(day, kd::Utf8ToCp1251("Рекомендации"));
    // The alert is hidden before the message appears, and ReportClosed comes last because its
    // handler may destroy this window.
    Hide();
    if (!found)
        ShowMessageBox(kd::Utf8ToCp1251("Фильтр для просмотра рекомендаций не найден!"), kMbIconExclamation);
    ReportClosed();
}

XrcLayout CKdAdvicesAlertDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, kResource, "wxDialog", {kBannerControl, kDays, kShow}};
}
