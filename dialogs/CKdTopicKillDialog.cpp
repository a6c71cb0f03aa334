/*
 * Asks how far a removal reaches and leaves the answer in two numbers for the caller. The
 * constructor takes its texts from a temporary DubiousRemovalModel and presets the narrowest
 * choice, one day on one channel. OnOK turns the radio buttons into scopes, asks for confirmation
 * and then stores them.
 */
#include "dialogs/CKdTopicKillDialog.h"


#include "core/ShowMessageBox.h"
#include "dialogs/DialogsXrc.h"
#include "dialogs/logic/DubiousRemovalModel.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kResource = "dlg_290";

} // namespace

CKdTopicKillDialog::CKdTopicKillDialog(const CKdKernel& kernel, const CKdBase& database, const CKdTopic& topic,
                                       wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, kResource, "usage_topic_kill.htm")
{
    const DubiousRemovalModel model(kernel, database, topic);
    Control(kSource).ChangeValue(ToWx(model.GetSourceTitle()));
    Control(kOneDay).SetLabel(ToWx(model.GetDayText()));
    Control(kOneWeek).SetLabel(ToWx(model.GetWeekText()));
    Control(kOneChannel).SetLabel(ToWx(model.GetChannelText()));
    Control(kOneDay).SetValue(true);
    Control(kOneChannel).SetValue(true);
    FitDialog(*this);
    CentreOnParent();
}

void CKdTopicKillDialog::OnOK()
{
    // One day is the fallback when neither of the wider buttons is set.
    const int days = Control(kWholeDatabase).GetValue() ? DubiousRemovalModel::kWholeDatabase
                     : Control(kOneWeek).GetValue()     ? DubiousRemovalModel::kOneWeek
                                                        : DubiousRemovalModel::kOneDay;
    const int channels = Control(kAllChannels).GetValue() ? 1 : 0;
    if (ShowMessageBox(kd::Utf8ToCp1251("Сомнительные передачи будут удалены. Продолжать?"),
                       kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    // Stored only after Yes: any other answer keeps the dialog open with both scopes still at -1.
    days_ = days;
    channels_ = channels;
    EndModal(wxID_OK);
}

XrcLayout CKdTopicKillDialog::LayoutLookups()
{
    return {&LoadDialogsXrc,
            kResource,
            "wxDialog",
            {kSource, kOneDay, kOneWeek, kWholeDatabase, kOneChannel, kAllChannels}};
}
