/*
 * Takes one snapshot of the reminders when the window opens: the constructor has a ReminderAlert
 * supply the lines of three lists, fills a tree from each and keeps the order of the tabs. Tab
 * positions and page numbers differ, so both the initial display and tab clicks go through
 * ShowTab, which translates one into the other by way of tabs_. The trees share images_, where a
 * line's channel position selects the logo, so the channel order used to build that list must
 * match the one the lines refer to.
 */
#include "dialogs/CKdTopicsAlertDialog.h"

#include <wx/xrc/xmlres.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/ShowMessageBox.h"
#include "core/TvDate.h"
#include "dialogs/CKdBannerCtrl.h"
#include "dialogs/DialogArt.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"
#include "ui/TabStrip.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kResource = "dlg_219";
constexpr const char* kTabStripPlace = "ID_1009";
// MakeList receives two pictures (160 and 159) ahead of the channels, so the logos start at index
// 2. Adding a picture there moves this number too.
constexpr int kFirstLogo = 2;

// These numbers must match the page order of kTrees in the layout. The pages are fixed, even when
// a list has no tab.
int PageOf(ReminderAlert::List list)
{
    switch (list) {
    case ReminderAlert::List::OnScreen:
        return 0;
    case ReminderAlert::List::Today:
        return 1;
    case ReminderAlert::List::Automatic:
        break;
    }
    return 2;
}

const char* TabTitle(ReminderAlert::List list)
{
    switch (list) {
    case ReminderAlert::List::OnScreen:
        return "Сейчас на экране";
    case ReminderAlert::List::Today:
        return "Отмечено на сегодня";
    case ReminderAlert::List::Automatic:
        break;
    }
    return "Автоматически выбрано";
}

} // namespace

CKdTopicsAlertDialog::CKdTopicsAlertDialog(wxWindow* parent, AlertWindowHost& host, ClosedHandler closed)
    : CKdAlertDialog(parent, Kind::Reminder, kResource, "usage_alert_topics.htm",
                     BannerText("Напоминание об отмеченных передачах!",
                                "Скоро на экране будут показаны отмеченные Вами передачи.", 4, 41),
                     host, std::move(closed))
{
    tabStrip_ = new TabStrip(this, wxID_ANY, TabStrip::Side::Bottom);
    wxXmlResource::Get()->AttachUnknownControl(kTabStripPlace, tabStrip_, this);

    CKdBase* database = host.GetDatabase();
    const CKdKernel* kernel = host.GetKernel();
    const std::vector<std::uint16_t> channels = kernel == nullptr ? std::vector<std::uint16_t> {}
                                                                  : DialogArt::KernelChannels(*kernel);
    images_ = DialogArt::MakeList({160, 159}, kernel, channels);
    if (database != nullptr && kernel != nullptr) {
        const ReminderAlert alert(*database, *kernel, CurrentTime(), GetToday(), host.GetReminderSettings());
        {
            // The inner braces end the pause right after the removal, before the trees are filled.
            // The alert was built earlier, while these programmes were still among the reminders.
            const AlertWindowHost::Paused paused(host);
            ReminderAlert::TakeOutOfReminders(*database, alert.GetLeaving());
        }
        FillTree(Control(kToday), "Список отмеченных на сегодня телепередач", alert.GetLines(ReminderAlert::List::Today),
                 channels.size());
        FillTree(Control(kOnScreen), "Список телепередач, ожидаемых в самое ближайшее время",
                 alert.GetLines(ReminderAlert::List::OnScreen), channels.size());
        FillTree(Control(kAutomatic), "Список автоматически отмеченных телепередач",
                 alert.GetLines(ReminderAlert::List::Automatic), channels.size());
        // The alert is local to this block, so the dialog keeps its own list of tabs. Without a
        // database or kernel it stays empty, no tab is added and ShowTab(0) returns at its range
        // check.
        tabs_ = alert.GetTabs();
    }
    for (const ReminderAlert::List list : tabs_)
        tabStrip_->AppendTab(wxString::FromUTF8(TabTitle(list)));
    tabStrip_->Bind(EVT_TAB_STRIP_CHANGED, [this](wxCommandEvent& event) { ShowTab(event.GetInt()); });
    ShowTab(0);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnShow(); }, kShow.GetId());
    Control(kShow).SetDefault();
    FitDialog(*this);
    ShowOverParent();
}

CKdTopicsAlertDialog::~CKdTopicsAlertDialog() = default;

wxTreeCtrl& CKdTopicsAlertDialog::TreeOf(ReminderAlert::List list) const
{
    switch (list) {
    case ReminderAlert::List::OnScreen:
        return Control(kOnScreen);
    case ReminderAlert::List::Today:
        return Control(kToday);
    case ReminderAlert::List::Automatic:
        break;
    }
    return Control(kAutomatic);
}

void CKdTopicsAlertDialog::FillTree(wxTreeCtrl& tree, const char* rootText,
                                    const std::vector<ReminderAlert::Line>& lines, std::size_t channels)
{
    // SetImageList leaves ownership with images_, which lets the three trees share one list.
    tree.SetImageList(images_.get());
    const wxTreeItemId root = tree.AddRoot(wxString::FromUTF8(rootText), 0, 1);
    for (const ReminderAlert::Line& line : lines) {
        // With 10 channels, position 3 gives picture 5. A position outside the channel list gives
        // -1, a line without a picture, instead of an index past the end.
        const int picture = line.channelPosition < channels ? kFirstLogo + static_cast<int>(line.channelPosition) : -1;
        tree.AppendItem(root, ToWx(line.text), picture, picture);
    }
    tree.Expand(root);
}

void CKdTopicsAlertDialog::ShowTab(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= tabs_.size())
        return;
    tabStrip_->SetSelection(index);
    // If only Today and Automatic have tabs, tab 0 leads to page 1 and tab 1 to page 2.
    // ChangeSelection switches the page without sending page events.
    Control(kTrees).ChangeSelection(static_cast<std::size_t>(PageOf(tabs_[static_cast<std::size_t>(index)])));
}

void CKdTopicsAlertDialog::OnShow()
{
    // Both the button and Esc lead here; once the closing has been reported, a further call must
    // not switch the view again.
    if (HasReported())
        return;
    const bool found = Host().ShowProgrammes(0, kd::Utf8ToCp1251("Отмеченные"));
    Hide();
    if (!found)
        ShowMessageBox(kd::Utf8ToCp1251("Фильтр для просмотра отмеченных программ не найден!"), kMbIconExclamation);
    ReportClosed();
}

XrcLayout CKdTopicsAlertDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, kResource, "wxDialog", {kBannerControl, kOnScreen, kToday, kAutomatic, kTrees, kShow}};
}
