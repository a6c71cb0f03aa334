// The texts of the programme grid: the count of rows, the caption of a
// fill, the time texts with their day marks, and the settings names of the
// column widths.

#include <string>

#include <gtest/gtest.h>

#include "core/CKdTopic.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestText.h"
#include "views/logic/GridCaption.h"
#include "views/logic/ProgrammeColumns.h"
#include "views/logic/ProgrammeTimeText.h"
#include "views/logic/ShownCountText.h"

namespace {

using kd::test::At;
using kd::test::DayOf;
using kd::test::U;
using kd::test::W;

// The form follows the last two digits of the count: 1 and 21 take the singular, 3 and 122 the
// form for two to four, 5 and 1020 the plural. 11 and 112 end in eleven and twelve, so they take
// the plural although their last digits are 1 and 2.
TEST(GridTextsTest, TheCountTakesTheRussianPlural)
{
    struct Case {
        std::size_t rows;
        // The verb changes along with the noun: feminine for one передача, masculine for one
        // фильм, Показано where the singular is not used. Each row therefore needs both texts
        // spelled out.
        const char* programmes;
        const char* films;
    };
    // No rows give an empty text, not a count of zero, whichever noun is asked for.
    const Case cases[] = {
        {0, "", ""},
        {1, "Показана 1 передача", "Показан 1 фильм"},
        {21, "Показана 21 передача", "Показан 21 фильм"},
        {3, "Показано 3 передачи", "Показано 3 фильма"},
        {122, "Показано 122 передачи", "Показано 122 фильма"},
        {5, "Показано 5 передач", "Показано 5 фильмов"},
        {11, "Показано 11 передач", "Показано 11 фильмов"},
        {112, "Показано 112 передач", "Показано 112 фильмов"},
        {1020, "Показано 1020 передач", "Показано 1020 фильмов"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(ShownCountText(c.rows, false)), c.programmes);
        EXPECT_EQ(U(ShownCountText(c.rows, true)), c.films);
    }
}

TEST(GridTextsTest, CaptionsNameTheMomentTheDayOrTheWeek)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    const std::time_t today = DayOf(2024, 3, 13);
    // The cases keep the address of this string, so it has to be a named object that lives as long
    // as the table.
    const std::string channel = W("Первый");
    struct Case {
        int kind;
        // 0 means no date; a week caption without one shrinks to the bare word Телепрограмма.
        std::time_t date;
        const std::string* channel;
        const char* text;
    };
    // Against today, 13 March, the same day adds сегодня, the next one завтра, and 17 March gets
    // its date alone. A week is widened to Monday through Sunday, so 13 March gives 11 - 17. The
    // month is written once when both ends share it, and the year is written twice only when the
    // week crosses a year's end. An unknown kind gives an empty text even with a valid date.
    const Case cases[] = {
        {GridCaption::kNow, 0, nullptr, "Телепрограмма на сейчас"},
        {GridCaption::kDay, today, nullptr, "Телепрограмма на сегодня, 13 марта 2024 г, среда"},
        {GridCaption::kDay, DayOf(2024, 3, 14), &channel, "Телепрограмма на завтра, 14 марта 2024 г, четверг >> Первый"},
        {GridCaption::kDay, DayOf(2024, 3, 17), nullptr, "Телепрограмма на 17 марта 2024 г, воскресенье"},
        {GridCaption::kWeek, 0, nullptr, "Телепрограмма"},
        {GridCaption::kWeek, DayOf(2024, 3, 13), nullptr, "Телепрограмма на неделю, 11 - 17 марта 2024 г."},
        {GridCaption::kWeek, DayOf(2009, 1, 27), nullptr, "Телепрограмма на неделю, 26 января - 1 февраля 2009 г."},
        // A Sunday belongs to the week before it.
        {GridCaption::kWeek, DayOf(2009, 1, 4), &channel,
         "Телепрограмма на неделю, 29 декабря 2008 г. - 4 января 2009 г. >> Первый"},
        {0, today, nullptr, ""},
    };
    // Today is passed in and not read from the clock, which keeps сегодня and завтра fixed
    // whenever the test runs.
    for (const Case& c : cases)
        EXPECT_EQ(U(GridCaption::Text(c.kind, c.date, today, c.channel)), c.text);
}

// Start and finish are local times; a time before the midnight that starts
// the programme's day is marked " RD", one after the next midnight " ND".
TEST(GridTextsTest, TimeTextsMarkTimesOutsideTheProgrammeDay)
{
    struct Case {
        const char* zone;
        std::time_t day;
        // Counted from the midnight of the day: -1 and 50 make -10 minutes, which is 23:50 of the
        // day before.
        int startHour, startMinute, finishHour, finishMinute; // may run past 24:00
        // Leaves out the day marks: 24:30 reads 00:30 with it and 00:30 ND without.
        bool nowFill;
        // Adds the programme's day, not the calendar day of the time: 24:30 of 13 March still
        // shows 13.03.2024. The mark stands before the date in the start text and after it in the
        // finish text.
        bool week;
        const char* start;
        const char* finish;
        const char* length;
    };
    const std::time_t wednesday = DayOf(2024, 3, 13);
    // The autumn clock change in Berlin: 27 October 2024 has 25 hours.
    const std::time_t longDay = DayOf(2024, 10, 27);
    const Case cases[] = {
        {"Europe/Moscow", wednesday, 21, 45, 23, 10, false, false, "21:45", "23:10", "01:25"},
        {"Europe/Moscow", wednesday, 23, 30, 24, 30, false, false, "23:30", "00:30 ND", "01:00"},
        {"Europe/Moscow", wednesday, 24, 30, 26, 0, false, false, "00:30 ND", "02:00 ND", "01:30"},
        {"Europe/Moscow", wednesday, 24, 30, 26, 0, true, false, "00:30", "02:00", "01:30"},
        {"Europe/Moscow", wednesday, -1, 50, 0, 40, false, false, "23:50 RD", "00:40", "00:50"},
        {"Europe/Moscow", wednesday, 24, 30, 26, 0, false, true, "00:30 ND, 13.03.2024", "02:00, 13.03.2024 ND",
         "01:30"},
        // Midnight of the next day itself is not after it.
        {"Europe/Moscow", wednesday, 23, 0, 24, 0, false, false, "23:00", "00:00", "01:00"},
        // 23:30 of the long day is still that day, not 24 hours after its
        // start.
        {"Europe/Berlin", longDay, 23, 30, 24, 30, false, false, "23:30", "00:30 ND", "01:00"},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the times and the texts made from them belong to the
        // same zone.
        const kd::test::ScopedZone zone(c.zone);
        // At() lets minutes run on: hour 24 is the next day's 00.
        const std::time_t start = At(c.day, 0, c.startHour * 60 + c.startMinute);
        const std::time_t finish = At(c.day, 0, c.finishHour * 60 + c.finishMinute);
        const CKdTopic topic(c.day, start, finish, "", 1, 0, false, false);
        const ProgrammeTimeText texts;
        EXPECT_EQ(texts.Start(topic, c.nowFill, c.week), c.start) << c.start;
        EXPECT_EQ(texts.Finish(topic, c.nowFill, c.week), c.finish) << c.start;
        EXPECT_EQ(ProgrammeTimeText::Length(topic), c.length) << c.start;
    }
    // A finish of 0 means the end is not known: both the finish text and the length are then
    // empty, not counted from zero.
    const CKdTopic open(wednesday, At(wednesday, 10, 0), 0, "", 1, 0, false, false);
    EXPECT_EQ(ProgrammeTimeText().Finish(open, false, false), "");
    EXPECT_EQ(ProgrammeTimeText::Length(open), "");
}

TEST(GridTextsTest, ColumnsHaveCaptionsWidthsAndWidthKeys)
{
    struct Case {
        std::uint32_t id;
        bool week;
        bool movie;
        const char* caption;
        int width;
        // Columns 3 and 11 end in w or n by the week flag, column 6 in m or p by the movie flag,
        // so each variant has a width of its own. Column 5 changes its caption with the movie flag
        // but keeps one key.
        const char* key;
    };
    // Ids without a column, 0 and 13 here, give an empty caption and no width, yet still a key
    // with the id padded to two digits.
    const Case cases[] = {
        {1, true, true, "Р", 25, "Column01"},
        {3, true, false, "Начало", 80, "Column03w"},
        {11, false, false, "Конец", 80, "Column11n"},
        {5, false, false, "Категория", 100, "Column05"},
        {5, false, true, "Жанр", 100, "Column05"},
        {6, false, true, "Название", 200, "Column06m"},
        {6, true, false, "Название", 200, "Column06p"},
        {12, true, true, "Длина", 60, "Column12"},
        {13, true, true, "", 0, "Column13"},
        {0, true, true, "", 0, "Column00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(ProgrammeColumns::Caption(c.id, c.movie)), c.caption) << c.id;
        EXPECT_EQ(ProgrammeColumns::DefaultWidth(c.id), c.width) << c.id;
        EXPECT_EQ(ProgrammeColumns::WidthKey(c.id, c.week, c.movie), c.key) << c.id;
    }
}

} // namespace
