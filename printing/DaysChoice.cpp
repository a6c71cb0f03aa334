/*
 * Prepares and applies the choice of days for a run: one day, one week or a range. The constructor
 * takes starting values from the run's earlier choice, or else from today and the days of the
 * base, and lists the weeks that the base covers. Apply turns the entered choice into a first and
 * a last day. Day values are handled as UTC dates throughout, by gmtime_r in one direction and
 * timegm in the other.
 */
#include "printing/DaysChoice.h"

#include "core/CKdBase.h"
#include "core/TvDate.h"
#include "platform/text/StringOps.h"
#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"

namespace {

constexpr long kDaysPerWeek = 7;

// Monday 1 to Sunday 7 of a day value.
int Weekday(std::time_t day)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    // Sunday must count as 7 to close its week: with 0, the step back to Monday in BuildWeeks
    // would land on the day after.
    return fields.tm_wday == 0 ? 7 : fields.tm_wday;
}

std::string DateText(std::time_t day)
{
    // Read as UTC, since local time could shift a day value to the neighbouring date.
    std::tm fields {};
    gmtime_r(&day, &fields);
    return kd::Format("%02ld.%02ld.%ld", static_cast<long>(fields.tm_mday), static_cast<long>(fields.tm_mon) + 1,
                      static_cast<long>(fields.tm_year) + 1900);
}

} // namespace

DaysChoice::DaysChoice(const ExportParams& params, std::time_t today, std::time_t now, std::time_t sundaySlack)
{
    choice_ = params.DayChoice < 0 ? kOneDay : params.DayChoice;
    // FirstDay is used only if the earlier choice was a single day; under another choice it would
    // be the start of a week or range.
    oneDay_ = DateOf(params.DayChoice == kOneDay ? params.FirstDay : today);
    if (params.DayChoice == kRange) {
        from_ = DateOf(params.FirstDay);
        to_ = DateOf(params.LastDay);
    } else if (params.Base != nullptr && !params.Base->Units().empty()) {
        // Taking the first and last unit as the limits relies on the units being in order of their
        // days.
        from_ = DateOf(params.Base->Units().front()->GetDay());
        to_ = DateOf(params.Base->Units().back()->GetDay());
    }
    if (params.Base != nullptr)
        weeks_ = BuildWeeks(*params.Base);
    // Ends at the first match. The slack can make one week overlap the next, and then the earlier
    // week is selected.
    for (std::size_t i = 0; i < weeks_.size() && selectedWeek_ < 0; ++i) {
        const std::time_t monday = weeks_[i].monday;
        // An earlier choice of a week is found again by its Monday. Otherwise the week holding the
        // present moment is taken: Monday plus 6 days is only the start of Sunday, so a slack of
        // 86400 seconds extends the week to the end of that day.
        const bool chosen = params.DayChoice == kOneWeek
                                ? monday == params.FirstDay
                                : monday <= now && now <= AddDays(monday, kDaysPerWeek - 1) + sundaySlack;
        if (chosen)
            selectedWeek_ = static_cast<int>(i);
    }
    // When no week matches, the first one is selected; -1 remains only for an empty list.
    if (selectedWeek_ < 0 && !weeks_.empty())
        selectedWeek_ = 0;
}

std::vector<DaysChoice::Week> DaysChoice::BuildWeeks(const CKdBase& base)
{
    std::vector<Week> weeks;
    std::optional<std::time_t> previous;
    // Compares each day with the one before it, so the units must come in order of their days.
    // From Friday (5) to Monday (1) the weekday falls and a new week starts; from Monday (1) to
    // Thursday (4) it rises and the week goes on.
    for (const auto& unit : base.Units()) {
        const std::time_t day = unit->GetDay();
        if (previous == day)
            continue;
        // Days a whole week apart lie in different weeks even on the same
        // weekday.
        if (!previous || DaysBetween(*previous, day) >= kDaysPerWeek || Weekday(day) < Weekday(*previous)) {
            // For a Thursday this is 1 - 4 = -3 days, so the week is named by its Monday even if
            // the base has no unit for that day.
            const std::time_t monday = AddDays(day, 1 - Weekday(day));
            weeks.push_back({DateText(monday) + " - " + DateText(AddDays(monday, kDaysPerWeek - 1)), monday});
        }
        previous = day;
    }
    return weeks;
}

std::optional<std::time_t> DaysChoice::ValidateDate(const Date& date)
{
    if (date.day < 1 || date.day > 31 || date.month < 1 || date.month > 12 || date.year < 1900)
        return std::nullopt;
    std::tm fields {};
    fields.tm_year = date.year - 1900;
    fields.tm_mon = date.month - 1;
    fields.tm_mday = date.day;
    return timegm(&fields);
}

DaysChoice::Date DaysChoice::DateOf(std::time_t day)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    return {fields.tm_mday, fields.tm_mon + 1, fields.tm_year + 1900};
}

std::optional<PrintChoiceRefusal> DaysChoice::Apply(ExportParams& params, int choice, const Date& oneDay,
                                                    std::optional<std::time_t> weekMonday, const Date& from,
                                                    const Date& to)
{
    params.DayChoice = choice;
    switch (choice) {
    case kOneDay: {
        // Month 0 would fail ValidateDate as well; testing it first gives the text about the month
        // and points to the month's control.
        if (oneDay.month == 0)
            return PrintChoiceRefusal {print_texts::kNoMonth, kMonthCombo};
        const std::optional<std::time_t> day = ValidateDate(oneDay);
        if (!day)
            return PrintChoiceRefusal {print_texts::kBadDate, kDayEdit};
        params.FirstDay = params.LastDay = *day;
        return std::nullopt;
    }
    case kOneWeek:
        if (!weekMonday)
            return PrintChoiceRefusal {print_texts::kNoWeek, kWeekCombo};
        params.FirstDay = *weekMonday;
        // Six days after Monday, as the last day is the week's Sunday itself.
        params.LastDay = AddDays(*weekMonday, kDaysPerWeek - 1);
        return std::nullopt;
    default: {
        if (from.month == 0 || to.month == 0)
            return PrintChoiceRefusal {print_texts::kNoMonth, from.month == 0 ? kFromMonthCombo : kToMonthCombo};
        const std::optional<std::time_t> first = ValidateDate(from);
        if (!first)
            return PrintChoiceRefusal {print_texts::kBadDate, kFromDayEdit};
        const std::optional<std::time_t> last = ValidateDate(to);
        if (!last)
            return PrintChoiceRefusal {print_texts::kBadDate, kToDayEdit};
        // Stored only after both dates have passed, so a refusal never leaves a new first day
        // beside an old last day.
        params.FirstDay = *first;
        params.LastDay = *last;
        return std::nullopt;
    }
    }
}
