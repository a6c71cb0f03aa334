/*
 * Shows a download schedule as check boxes and hour and minute fields, and gathers them back into
 * a SchedulerCodec::State on Apply. The codec reads, checks and writes that state as a whole, so
 * the base page gets empty tables and its handlers are not called. Typed only collects; Check
 * judges the result, and its failure names the window and field to point the user to. kRanges ties
 * windows and fields to their controls, so its order has to follow the codec's.
 */
#include "options/CKdOptionsUpdatesPage.h"

#include <limits>

#include "dialogs/DialogTexts.h"
#include "options/SpinBuddy.h"
#include "options/logic/OptionsSettings.h"
#include "options/logic/TypedNumber.h"

namespace os = OptionsSettings;

using Field = SchedulerCodec::Field;

namespace {

const XrcControl<wxCheckBox> kDayLimit {"ID_1459"};
const XrcControl<wxCheckBox> kDays[SchedulerCodec::kDays] = {
    XrcControl<wxCheckBox>("ID_1500"), XrcControl<wxCheckBox>("ID_1501"), XrcControl<wxCheckBox>("ID_1502"),
    XrcControl<wxCheckBox>("ID_1503"), XrcControl<wxCheckBox>("ID_1504"), XrcControl<wxCheckBox>("ID_1505"),
    XrcControl<wxCheckBox>("ID_1506"),
};
const XrcControl<wxCheckBox> kTimeLimit {"ID_1417"};

struct TimeControl {
    XrcControl<wxTextCtrl> edit;
    XrcControl<wxSpinButton> spin;
};
struct RangeControls {
    XrcControl<wxCheckBox> enable;
    // By SchedulerCodec::Field.
    TimeControl times[4];
};
using Edit = XrcControl<wxTextCtrl>;
using Spin = XrcControl<wxSpinButton>;
// Each row's pairs are indexed by the numeric value of Field, and their control numbers do not
// ascend: the first row goes 1422, 1430, 1426, 1434. From row to row every number grows by one,
// and a spin button is its edit plus 16, as in 1422 and 1438.
const RangeControls kRanges[SchedulerCodec::kRanges] = {
    {XrcControl<wxCheckBox>("ID_1418"),
     {{Edit("ID_1422"), Spin("ID_1438")}, {Edit("ID_1430"), Spin("ID_1446")}, {Edit("ID_1426"), Spin("ID_1442")},
      {Edit("ID_1434"), Spin("ID_1450")}}},
    {XrcControl<wxCheckBox>("ID_1419"),
     {{Edit("ID_1423"), Spin("ID_1439")}, {Edit("ID_1431"), Spin("ID_1447")}, {Edit("ID_1427"), Spin("ID_1443")},
      {Edit("ID_1435"), Spin("ID_1451")}}},
    {XrcControl<wxCheckBox>("ID_1420"),
     {{Edit("ID_1424"), Spin("ID_1440")}, {Edit("ID_1432"), Spin("ID_1448")}, {Edit("ID_1428"), Spin("ID_1444")},
      {Edit("ID_1436"), Spin("ID_1452")}}},
    {XrcControl<wxCheckBox>("ID_1421"),
     {{Edit("ID_1425"), Spin("ID_1441")}, {Edit("ID_1433"), Spin("ID_1449")}, {Edit("ID_1429"), Spin("ID_1445")},
      {Edit("ID_1437"), Spin("ID_1453")}}},
};

constexpr bool IsHour(Field field) { return field == Field::StartHour || field == Field::EndHour; }

// Gives the optional itself, so the same call reads a time in OnInitDialog and stores one in
// Typed. EndMinute leaves the switch and takes the last return, which gives the function a result
// on every path.
std::optional<std::uint32_t>& TimeOf(SchedulerCodec::Range& range, Field field)
{
    switch (field) {
    case Field::StartHour: return range.startHour;
    case Field::StartMinute: return range.startMinute;
    case Field::EndHour: return range.endHour;
    case Field::EndMinute: break;
    }
    return range.endMinute;
}

constexpr Field kFields[] = {Field::StartHour, Field::StartMinute, Field::EndHour, Field::EndMinute};

} // namespace

CKdOptionsUpdatesPage::CKdOptionsUpdatesPage(OptionsServices& services)
    : CKdOptionsStorePage(kId, "Сеть::Планировщик", services, {}, {})
{
    LeaveUnmarked();
}

void CKdOptionsUpdatesPage::OnInitDialog()
{
    SchedulerCodec::State state = SchedulerCodec::Read(services_.settings);
    Control(kDayLimit).SetValue(state.dayLimit);
    for (int day = 0; day < SchedulerCodec::kDays; ++day)
        Control(kDays[day]).SetValue(state.days[day]);
    Control(kTimeLimit).SetValue(state.timeLimit);
    for (int index = 0; index < SchedulerCodec::kRanges; ++index) {
        const RangeControls& controls = kRanges[index];
        SchedulerCodec::Range& range = state.ranges[index];
        Control(controls.enable).SetValue(range.enabled);
        for (const Field field : kFields) {
            const TimeControl& time = controls.times[static_cast<int>(field)];
            // A time without a value is shown as 0, and if the user leaves it so, Typed reads it
            // back as a real 0.
            ShowNumber(Control(time.edit), static_cast<std::int32_t>(TimeOf(range, field).value_or(0)));
            SpinBuddy::Attach(Control(time.edit), Control(time.spin), IsHour(field) ? os::kHours : os::kMinutes);
        }
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); }, controls.enable.GetId());
    }
    for (const auto& box : {kDayLimit, kTimeLimit})
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); }, box.GetId());
    // The handlers above run only on a click, so the first enabled state is set here, once the
    // boxes have their values.
    UpdateControls();
}

void CKdOptionsUpdatesPage::UpdateControls()
{
    const bool dayLimit = Control(kDayLimit).GetValue();
    for (const auto& day : kDays)
        Control(day).Enable(dayLimit);
    const bool timeLimit = Control(kTimeLimit).GetValue();
    for (const RangeControls& controls : kRanges) {
        Control(controls.enable).Enable(timeLimit);
        // A window's times need both boxes ticked. With the time limit off and the window ticked,
        // the times are disabled but the tick stays, so it counts again when the limit returns.
        const bool enabled = timeLimit && Control(controls.enable).GetValue();
        for (const TimeControl& time : controls.times)
            Control(time.edit).Enable(enabled);
    }
}

SchedulerCodec::State CKdOptionsUpdatesPage::Typed() const
{
    SchedulerCodec::State state;
    state.dayLimit = Control(kDayLimit).GetValue();
    for (int day = 0; day < SchedulerCodec::kDays; ++day)
        state.days[day] = Control(kDays[day]).GetValue();
    state.timeLimit = Control(kTimeLimit).GetValue();
    for (int index = 0; index < SchedulerCodec::kRanges; ++index) {
        const RangeControls& controls = kRanges[index];
        SchedulerCodec::Range& range = state.ranges[index];
        range.enabled = Control(controls.enable).GetValue();
        for (const Field field : kFields) {
            // Any value that fits 32 bits passes here, so an hour typed as 99 is kept and left for
            // Check to judge. Text that gives no such number leaves the optional as a new State
            // has it.
            const std::optional<std::int64_t> typed =
                TypedNumber::Within(Control(controls.times[static_cast<int>(field)].edit).GetValue().utf8_string(), 0,
                                    std::numeric_limits<std::uint32_t>::max());
            if (typed)
                TimeOf(range, field) = static_cast<std::uint32_t>(*typed);
        }
    }
    return state;
}

bool CKdOptionsUpdatesPage::OnApply()
{
    const SchedulerCodec::State state = Typed();
    // Nothing has been written yet, so a refusal leaves the stored schedule as it was. The
    // failure's range and field pick the edit handed to Refuse: range 1 with EndHour gives
    // ID_1427.
    if (const std::optional<SchedulerCodec::Failure> failure = SchedulerCodec::Check(state)) {
        const bool badTime = failure->problem == SchedulerCodec::Problem::BadTime;
        wxTextCtrl& edit = Control(kRanges[failure->range].times[static_cast<int>(failure->field)].edit);
        return Refuse(badTime ? dialog_texts::kBadTime : options_texts::kNeedStartBeforeEnd, edit);
    }
    SchedulerCodec::Write(services_.settings, state);
    return true;
}

XrcLayout CKdOptionsUpdatesPage::LayoutLookups()
{
    XrcLayout layout = Layout("dlg_192", {}, {}, {kDayLimit, kTimeLimit});
    for (const auto& day : kDays)
        layout.controls.push_back(day);
    for (const RangeControls& controls : kRanges) {
        layout.controls.push_back(controls.enable);
        for (const TimeControl& time : controls.times)
            layout.controls.insert(layout.controls.end(), {time.edit, time.spin});
    }
    return layout;
}
