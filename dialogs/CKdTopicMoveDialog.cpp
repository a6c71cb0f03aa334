/*
 * Previews a time shift in a grid and has it confirmed. The model fills grid_, the table built on
 * grid_ is attached to the preview control, and a key release in the minutes box fills grid_ anew.
 * OnOK has the text accepted, previews that number, asks, and only then stores the condition and
 * the shift.
 */
#include "dialogs/CKdTopicMoveDialog.h"


#include "core/ShowMessageBox.h"
#include "dialogs/DialogGrid.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"
#include "ui/WxText.h"
#include "views/GridArt.h"
#include "views/GridTable.h"

namespace {

constexpr const char* kResource = "dlg_289";

} // namespace

// table_ is made from grid_, so grid_ has to stay declared ahead of it.
CKdTopicMoveDialog::CKdTopicMoveDialog(const CKdKernel& kernel, CKdBase& database, const CKdTopic& topic,
                                       wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, kResource, "usage_topic_move.htm"), model_(kernel, database, topic),
      table_(std::make_unique<GridTable>(grid_))
{
    Control(kChannel).ChangeValue(ToWx(model_.GetChannelTitle()));
    Control(kDate).ChangeValue(ToWx(model_.GetDateText()));
    Control(kSource).ChangeValue(ToWx(model_.GetSourceTitle()));
    Control(kAlways).SetValue(model_.HasCondition());

    // White pixels become transparent. The order of the numbers fixes the image indices: 10051 is
    // 0, 10054 is 1, 10052 is 2.
    images_ = std::make_unique<wxImageList>(16, 16, true, 3);
    for (const int resource : {10051, 10054, 10052})
        images_->Add(GridArt::SmallPicture(resource), *wxWHITE);
    DialogGrid::Attach(Control(kPreview), *table_, images_.get());
    model_.Preview(0, grid_);
    Control(kMinutes).ChangeValue("0");
    Control(kMinutes).SetFocus();
    FitDialog(*this);
    CentreOnParent();
}

// The grid control is a child window and outlives the members, so it has to let go of table_
// before table_ is destroyed.
CKdTopicMoveDialog::~CKdTopicMoveDialog() { DialogGrid::Detach(Control(kPreview), *table_); }

void CKdTopicMoveDialog::OnShiftKeyUp()
{
    // ReadMinutes gives a number whatever the box holds, so half-typed text still has a preview;
    // Accept, used by OnOK, can refuse.
    model_.Preview(TimeShiftModel::ReadMinutes(FromWx(Control(kMinutes).GetValue())), grid_);
}

void CKdTopicMoveDialog::OnOK()
{
    const std::optional<int> minutes = TimeShiftModel::Accept(FromWx(Control(kMinutes).GetValue()));
    if (!minutes) {
        ShowMessageBox(kd::Utf8ToCp1251("Необходимо указать корректное смещение!"), kMbIconExclamation);
        Control(kMinutes).SetFocus();
        return;
    }
    // What is confirmed is what the preview shows, also for text that came
    // without a key (pasted with the mouse).
    model_.Preview(*minutes, grid_);
    if (ShowMessageBox(kd::Utf8ToCp1251("Время трансляции телепередач будет изменено. Продолжать?"),
                       kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    model_.StoreCondition(Control(kAlways).GetValue(), *minutes);
    shift_ = *minutes;
    EndModal(wxID_OK);
}

XrcLayout CKdTopicMoveDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, kResource, "wxDialog", {kChannel, kDate, kSource, kMinutes, kPreview, kAlways}};
}
