#pragma once
// The choice of a print or export run's days, as the days dialog of the
// print preview and the days page of the wizards offer it: one day, one
// week of the database or a range of days. It prepares what the fields show
// from the run and the database, and checks and takes what the user chose.
// Dates are day values (core/TvDate.h); a field's month is 1 to 12, 0 when
// none is chosen.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "printing/PrintChoiceRefusal.h"

class CKdBase;
struct ExportParams;

class DaysChoice {
public:
    enum Choice { kOneDay = 0, kOneWeek = 1, kRange = 2 };

    // The controls the refusals name.
    static constexpr int kDayEdit = 1003;
    static constexpr int kMonthCombo = 1005;
    static constexpr int kWeekCombo = 1173;
    static constexpr int kFromDayEdit = 1004;
    static constexpr int kFromMonthCombo = 1006;
    static constexpr int kToDayEdit = 1007;
    static constexpr int kToMonthCombo = 1008;

    struct Date {
        int day = 0;
        int month = 0;
        int year = 0;
        bool operator==(const Date&) const = default;
    };
    struct Week {
        std::string text; // "11.03.2024 - 17.03.2024"
        std::time_t monday;
    };

    // Where the fields start: the run's choice (one day when none), the one
    // day (the run's first day when it is one day, else the date of `today`
    // read in universal time), the range (the run's days when it is a range,
    // else the database's first and last day), the weeks of the database and
    // the one selected: the run's week when it is one week, else the first
    // whose Monday is at or before `now` and whose Sunday plus
    // `sundaySlack` seconds is at or after it, else the first.
    DaysChoice(const ExportParams& params, std::time_t today, std::time_t now, std::time_t sundaySlack);

    int GetChoice() const { return choice_; }
    const Date& GetOneDay() const { return oneDay_; }
    const Date& GetFrom() const { return from_; }
    const Date& GetTo() const { return to_; }
    const std::vector<Week>& GetWeeks() const { return weeks_; }
    // -1 without weeks.
    int GetSelectedWeek() const { return selectedWeek_; }

    // One entry per broadcast week of the database's channel-days, from its
    // Monday to its Sunday, in the days' order.
    static std::vector<Week> BuildWeeks(const CKdBase& base);
    // The day value of the date when the day is 1 to 31, the month 1 to 12
    // and the year at least 1900; a day past the month's end runs into the
    // next month.
    static std::optional<std::time_t> ValidateDate(const Date& date);
    static Date DateOf(std::time_t day);

    // Takes the choice into the run: the choice always, the days when the
    // fields of the choice pass (a week of -1 is none). The first refusal
    // otherwise, the days left as they were. The range's order is not
    // checked.
    static std::optional<PrintChoiceRefusal> Apply(ExportParams& params, int choice, const Date& oneDay,
                                                   std::optional<std::time_t> weekMonday, const Date& from,
                                                   const Date& to);

private:
    int choice_ = kOneDay;
    Date oneDay_;
    Date from_;
    Date to_;
    std::vector<Week> weeks_;
    int selectedWeek_ = -1;
};
