/*
 * Carries a scheduled export's settings into editable fields and back. The constructor translates
 * the entry's stored path, ids and filter title into chooser lines, kept in start_; Apply checks
 * the edited fields and stores the choices as path, ids and title again. The chosen template and
 * mode live in templates_, so Apply takes them from there and not from its fields argument. The
 * filters are held by reference and must outlive the editor, and a filter line is valid only while
 * that list is unchanged.
 */
#include "printing/AutoExportEditor.h"

#include "dialogs/DialogTexts.h"
#include "platform/text/Cp1251.h"
#include "printing/CKdAutoExport.h"
#include "printing/PrintTexts.h"
#include "views/logic/CKdFilter.h"

namespace {

constexpr const char* kNoTemplate = "Необходимо выбрать шаблон!";
constexpr const char* kNoFilter = "Необходимо выбрать фильтр!";
constexpr const char* kNoFile = "Необходимо указать полное имя файла!";
constexpr const char* kNoFolder = "Необходимо указать каталог для экспорта!";
constexpr const char* kNoWeekday = "Необходимо указать день недели!";

std::optional<PrintChoiceRefusal> CheckTime(int hour, int minute, int hourControl, int minuteControl)
{
    // The hour is checked before the minute, and the refusal names the control with the wrong
    // value. 24:00 is refused; 23:59 is the last time accepted.
    if (hour < 0 || hour > 23)
        return PrintChoiceRefusal {dialog_texts::kBadTime, hourControl};
    if (minute < 0 || minute > 59)
        return PrintChoiceRefusal {dialog_texts::kBadTime, minuteControl};
    return std::nullopt;
}

} // namespace

AutoExportEditor::AutoExportEditor(const CKdAutoExport& entry,
                                   const std::vector<std::unique_ptr<CKdExportTemplate>>& templates,
                                   const std::vector<CKdFilter>& filters)
    : templates_(ExportTemplateChoice::Borrowing(templates)), filters_(filters)
{
    start_.templateLine = templates_.FindStyleSheet(entry.GetTemplate());
    templates_.Select(start_.templateLine, -1);
    const int byId = TemplateModes::FindId(templates_.GetModes(), entry.GetMode());
    // An id that is not among the modes falls back to the line given for mode 0.
    templates_.SelectMode(byId >= 0 ? byId : TemplateModes::Line(templates_.GetModes(), 0));
    start_.modeLine = templates_.GetModeSelection();
    // The first filter with the entry's title wins, ignoring case. Otherwise the first filter is
    // preset, and with no filters the line stays -1, which Apply refuses.
    for (std::size_t i = 0; i < filters_.size() && start_.filterLine < 0; ++i)
        if (kd::EqualsNoCase(filters_[i].GetTitle(), entry.GetFilterTitle()))
            start_.filterLine = static_cast<int>(i);
    if (start_.filterLine < 0 && !filters_.empty())
        start_.filterLine = 0;
    start_.topicality = entry.GetTopicality();
    // One stored time in minutes after midnight fills both pairs: 1230 gives hour 20 and minute
    // 30.
    start_.dailyHour = start_.weeklyHour = entry.GetTime() / 60;
    start_.dailyMinute = start_.weeklyMinute = entry.GetTime() % 60;
    start_.weekdayLine = entry.GetDayOfWeek() == -1 ? 0 : WeekdayLine(entry.GetDayOfWeek());
    start_.range = entry.GetRange();
    start_.inTimeOnly = entry.GetInTimeOnly();
    start_.fileName = entry.GetFileName();
}

int AutoExportEditor::WeekdayLine(std::int32_t day)
{
    for (std::size_t i = 0; i < kWeekdays.size(); ++i)
        if (kWeekdays[i].day == day)
            return static_cast<int>(i);
    return -1;
}

std::optional<PrintChoiceRefusal> AutoExportEditor::Apply(CKdAutoExport& entry, const Fields& fields) const
{
    // All checks come before the first Set call, so a refused entry keeps its old values.
    if (templates_.GetSelection() < 0)
        return PrintChoiceRefusal {kNoTemplate, kTemplateCombo};
    if (fields.filterLine < 0 || static_cast<std::size_t>(fields.filterLine) >= filters_.size())
        return PrintChoiceRefusal {kNoFilter, kFilterCombo};
    const bool jtv = templates_.IsJtvSelected();
    if (fields.fileName.empty())
        return PrintChoiceRefusal {jtv ? kNoFolder : kNoFile, kFileEdit};
    // A topicality other than daily or weekly stores time 0 and leaves the entry's weekday alone.
    int time = 0;
    std::optional<std::int32_t> weekday;
    if (fields.topicality == CKdAutoExport::kDaily) {
        if (auto refusal = CheckTime(fields.dailyHour, fields.dailyMinute, kDailyHour, kDailyMinute))
            return refusal;
        time = fields.dailyHour * 60 + fields.dailyMinute;
    } else if (fields.topicality == CKdAutoExport::kWeekly) {
        if (fields.weekdayLine < 0 || static_cast<std::size_t>(fields.weekdayLine) >= kWeekdays.size())
            return PrintChoiceRefusal {kNoWeekday, kWeekdayCombo};
        if (auto refusal = CheckTime(fields.weeklyHour, fields.weeklyMinute, kWeeklyHour, kWeeklyMinute))
            return refusal;
        time = fields.weeklyHour * 60 + fields.weeklyMinute;
        weekday = kWeekdays[static_cast<std::size_t>(fields.weekdayLine)].day;
    }
    entry.SetTime(time);
    if (weekday)
        entry.SetDayOfWeek(*weekday);
    const CKdExportTemplate* chosen = templates_.GetSelectedTemplate();
    // A selected line that has no template behind it stores an empty path.
    entry.SetTemplate(chosen != nullptr ? chosen->GetXslPath() : std::string());
    entry.SetMode(templates_.GetModeId());
    entry.SetFilterTitle(filters_[static_cast<std::size_t>(fields.filterLine)].GetTitle());
    entry.SetTopicality(fields.topicality);
    entry.SetRange(fields.range);
    entry.SetInTimeOnly(fields.inTimeOnly);
    entry.SetFileName(fields.fileName);
    return std::nullopt;
}
