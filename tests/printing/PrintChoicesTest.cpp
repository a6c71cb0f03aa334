// The rules of the print parameter choices shared by the print preview's
// dialogs and the wizard pages: days and weeks, parts of the day, the export
// filter list and the print template with its modes and page formats.

#include <gtest/gtest.h>

#include "core/TvDate.h"
#include "dialogs/DialogTexts.h"
#include "platform/settings/MemorySettingsStore.h"
#include "printing/DayPartsChoice.h"
#include "printing/DaysChoice.h"
#include "printing/ExportFilterList.h"
#include "printing/ExportParams.h"
#include "printing/PrintTemplateChoice.h"
#include "printing/PrintTexts.h"
#include "tests/printing/ExportFixture.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace printing_test;
using kd::test::U;
using Date = DaysChoice::Date;

// Ends each week with a semicolon, so one string comparison checks the number, order and wording
// of the weeks.
std::string WeekTexts(const std::vector<DaysChoice::Week>& weeks)
{
    std::string texts;
    for (const DaysChoice::Week& week : weeks)
        texts += week.text + ";";
    return texts;
}

// Weeks run from Monday to Sunday whatever day the data starts on, and each appears once however
// many of its days are present.
TEST(DaysChoiceTest, WeeksOfTheDatabase)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    struct Case {
        const char* name;
        std::vector<std::time_t> days;
        const char* weeks;
    };
    // 13 and 14 March 2024 share the week from Monday the 11th, while the 18th and 19th share the
    // next, so four days give two weeks. Sunday and Monday are neighbours but fall into different
    // weeks. 31 December 2024 is a Tuesday, so its week starts on the 30th and ends in the new
    // year.
    const Case cases[] = {
        {"Wednesday to the next Tuesday",
         {DayOf(2024, 3, 13), DayOf(2024, 3, 14), DayOf(2024, 3, 18), DayOf(2024, 3, 19)},
         "11.03.2024 - 17.03.2024;18.03.2024 - 24.03.2024;"},
        {"Sunday then Monday", {DayOf(2024, 3, 17), DayOf(2024, 3, 18)},
         "11.03.2024 - 17.03.2024;18.03.2024 - 24.03.2024;"},
        {"the same weekday a week apart", {DayOf(2024, 3, 4), DayOf(2024, 3, 11)},
         "04.03.2024 - 10.03.2024;11.03.2024 - 17.03.2024;"},
        {"across a year", {DayOf(2024, 12, 31), DayOf(2025, 1, 6)}, "30.12.2024 - 05.01.2025;06.01.2025 - 12.01.2025;"},
    };
    for (const Case& c : cases) {
        // A new database for each case, since days left from an earlier one would add their weeks.
        CKdBase base;
        for (const std::time_t day : c.days)
            kd::test::AddTopic(base, day, At(day, 12, 0), 1, "x");
        EXPECT_EQ(WeekTexts(DaysChoice::BuildWeeks(base)), c.weeks) << c.name;
    }
}

// The starting values come from three sources: the stored parameters, the days of the database and
// the moment passed in.
TEST(DaysChoiceTest, WhatTheFieldsStartWith)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    CKdBase base;
    for (const std::time_t day : {DayOf(2024, 3, 13), DayOf(2024, 3, 19)})
        kd::test::AddTopic(base, day, At(day, 12, 0), 1, "x");
    ExportParams params;
    params.Base = &base;
    const std::time_t secondMonday = DayOf(2024, 3, 18);
    const std::time_t secondSunday = DayOf(2024, 3, 24);

    // Nothing chosen yet: one day, today's date, the database's range and
    // the week that holds the moment.
    const DaysChoice fresh(params, DayOf(2024, 3, 20), At(DayOf(2024, 3, 20), 10, 0), 0);
    EXPECT_EQ(fresh.GetChoice(), DaysChoice::kOneDay);
    EXPECT_EQ(fresh.GetOneDay(), (Date {20, 3, 2024}));
    EXPECT_EQ(fresh.GetFrom(), (Date {13, 3, 2024}));
    EXPECT_EQ(fresh.GetTo(), (Date {19, 3, 2024}));
    EXPECT_EQ(fresh.GetSelectedWeek(), 1);
    // Past the stored day of the week's Sunday the week is no longer found,
    // unless the page's extra day still covers it.
    EXPECT_EQ(DaysChoice(params, secondSunday, secondSunday + 3600, 0).GetSelectedWeek(), 0);
    EXPECT_EQ(DaysChoice(params, secondSunday, secondSunday + 3600, 86400).GetSelectedWeek(), 1);

    params.DayChoice = DaysChoice::kOneWeek;
    params.FirstDay = secondMonday;
    // With a week already chosen, the stored first day decides. The zero moment matches no week
    // and would have given index 0.
    EXPECT_EQ(DaysChoice(params, 0, 0, 0).GetSelectedWeek(), 1);
    params.DayChoice = DaysChoice::kRange;
    params.FirstDay = DayOf(2024, 3, 14);
    params.LastDay = DayOf(2024, 3, 15);
    // A stored range wins over the database's own, which would be 13 to 19 March.
    const DaysChoice range(params, 0, 0, 0);
    EXPECT_EQ(range.GetChoice(), DaysChoice::kRange);
    EXPECT_EQ(range.GetFrom(), (Date {14, 3, 2024}));
    EXPECT_EQ(range.GetTo(), (Date {15, 3, 2024}));
}

// Covers accepted and refused input for the three kinds of choice. A refusal carries a text and a
// number that differs with the field at fault, so both are compared.
TEST(DaysChoiceTest, TakingTheChoice)
{
    const Date good {11, 3, 2024};
    // A month of zero stands for a month not picked. It has its own text and number, apart from
    // those of a wrong date.
    const Date noMonth {11, 0, 2024};
    const Date bad {32, 3, 2024};
    struct Case {
        int choice;
        Date one, from, to;
        std::optional<std::time_t> week;
        std::optional<PrintChoiceRefusal> refusal;
        std::time_t first, last;
    };
    const std::time_t monday = DayOf(2024, 3, 11);
    // A day is checked against 31, not against the length of its month: 31 February 2024 is
    // accepted and rolls over to 2 March, while 32 March is refused. A range may run backwards,
    // from the 15th to the 11th, and is kept in that order. When both ends are wrong, the first is
    // the one reported.
    const Case cases[] = {
        {DaysChoice::kOneDay, good, {}, {}, {}, std::nullopt, monday, monday},
        {DaysChoice::kOneDay, {31, 2, 2024}, {}, {}, {}, std::nullopt, DayOf(2024, 3, 2), DayOf(2024, 3, 2)},
        {DaysChoice::kOneDay, noMonth, {}, {}, {}, PrintChoiceRefusal {print_texts::kNoMonth, 1005}, 0, 0},
        {DaysChoice::kOneDay, bad, {}, {}, {}, PrintChoiceRefusal {print_texts::kBadDate, 1003}, 0, 0},
        {DaysChoice::kOneDay, {1, 1, 1899}, {}, {}, {}, PrintChoiceRefusal {print_texts::kBadDate, 1003}, 0, 0},
        {DaysChoice::kOneWeek, {}, {}, {}, monday, std::nullopt, monday, DayOf(2024, 3, 17)},
        {DaysChoice::kOneWeek, {}, {}, {}, std::nullopt, PrintChoiceRefusal {print_texts::kNoWeek, 1173}, 0, 0},
        {DaysChoice::kRange, {}, {15, 3, 2024}, good, {}, std::nullopt, DayOf(2024, 3, 15), monday},
        {DaysChoice::kRange, {}, noMonth, noMonth, {}, PrintChoiceRefusal {print_texts::kNoMonth, 1006}, 0, 0},
        {DaysChoice::kRange, {}, good, noMonth, {}, PrintChoiceRefusal {print_texts::kNoMonth, 1008}, 0, 0},
        {DaysChoice::kRange, {}, bad, bad, {}, PrintChoiceRefusal {print_texts::kBadDate, 1004}, 0, 0},
        {DaysChoice::kRange, {}, good, bad, {}, PrintChoiceRefusal {print_texts::kBadDate, 1007}, 0, 0},
    };
    for (const Case& c : cases) {
        ExportParams params;
        // An empty result means the choice was taken; otherwise it holds the refusal.
        EXPECT_EQ(DaysChoice::Apply(params, c.choice, c.one, c.week, c.from, c.to), c.refusal) << c.choice;
        // The choice stays even when its fields are refused.
        EXPECT_EQ(params.DayChoice, c.choice);
        // After a refusal both days are still zero, even where the start of the range was good, so
        // a choice is never half stored.
        EXPECT_EQ(std::make_pair(params.FirstDay, params.LastDay), std::make_pair(c.first, c.last)) << c.choice;
    }
}

// Settings hold each bound as minutes since midnight, and ReadBounds splits them into hours and
// minutes. Parts are indexed morning, day, evening, night.
TEST(DayPartsChoiceTest, BoundsReadAndChecked)
{
    kd::MemorySettingsStore settings;
    // 330 minutes, which must read back as 5:30. The end of the morning is not stored and takes
    // its default of 12:00.
    settings.SetNumber("Settings\\General", "MorningStart", 5 * 60 + 30);
    // A stored zero counts as no value: the night's end reads as its default of 5:00, not as
    // midnight.
    settings.SetNumber("Settings\\General", "NightFinish", 0);
    const DayPartsChoice::AllBounds stored = DayPartsChoice::ReadBounds(settings);
    EXPECT_EQ(stored[0], (DayPartsChoice::Bounds {5, 30, 12, 0}));
    EXPECT_EQ(stored[3], (DayPartsChoice::Bounds {23, 0, 5, 0}));

    struct Case {
        int part;
        DayPartsChoice::Bounds bounds;
        std::optional<PrintChoiceRefusal> refusal;
    };
    // The end must be later than the start, so 6:30 to 6:30 fails and 18:00 to 18:01 passes. Night
    // may cross midnight: 23:00 to 5:00 is fine, but 1:00 to 0:30 is not. The morning may not
    // begin before 5:00 nor the night end as late as 6:00. Hours also have limits of their own for
    // each field: a night starting at hour 0 or a day ending at 4:00 is called a bad time, not a
    // wrong order.
    const Case cases[] = {
        {DayParts::Night, {23, 0, 5, 0}, std::nullopt},
        {DayParts::Night, {1, 0, 0, 30}, PrintChoiceRefusal {print_texts::kEndBeforeStart, 1012}},
        {DayParts::Night, {0, 0, 5, 0}, PrintChoiceRefusal {dialog_texts::kBadTime, 1008}},
        {DayParts::Night, {23, 60, 5, 0}, PrintChoiceRefusal {dialog_texts::kBadTime, 1036}},
        {DayParts::Night, {23, 0, 6, 0}, PrintChoiceRefusal {print_texts::kNightTooLate, 1012}},
        {DayParts::Night, {23, 0, 5, 60}, PrintChoiceRefusal {dialog_texts::kBadTime, 1037}},
        {DayParts::Morning, {4, 59, 12, 0}, PrintChoiceRefusal {print_texts::kMorningTooEarly, 1005}},
        {DayParts::Morning, {25, 0, 12, 0}, PrintChoiceRefusal {dialog_texts::kBadTime, 1005}},
        {DayParts::Morning, {5, 0, 25, 0}, PrintChoiceRefusal {dialog_texts::kBadTime, 1009}},
        {DayParts::Morning, {6, 30, 6, 30}, PrintChoiceRefusal {print_texts::kEndBeforeStart, 1009}},
        {DayParts::Day, {12, 0, 4, 0}, PrintChoiceRefusal {dialog_texts::kBadTime, 1010}},
        {DayParts::Day, {12, 0, 18, 60}, PrintChoiceRefusal {dialog_texts::kBadTime, 1033}},
        {DayParts::Evening, {20, 0, 19, 59}, PrintChoiceRefusal {print_texts::kEndBeforeStart, 1011}},
        {DayParts::Evening, {18, 0, 18, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Begins again from the stored bounds, so a wrong value from one case cannot reach the
        // next.
        DayPartsChoice::AllBounds bounds = stored;
        bounds[static_cast<std::size_t>(c.part)] = c.bounds;
        // Starts with the four parts off, so the refusal can only come from the part under test.
        DayPartsChoice::Switches on {};
        on[static_cast<std::size_t>(c.part)] = true;
        EXPECT_EQ(DayPartsChoice::Check(on, bounds), c.refusal) << c.part << " " << c.bounds.startHour;
        // A part switched off is not checked.
        EXPECT_EQ(DayPartsChoice::Check({}, bounds), std::nullopt);
    }
}

// Apply has to check the chosen parts before it writes the first bound. The sequence below goes
// from a refusal to an accepted choice and then to the whole day.
TEST(DayPartsChoiceTest, TakingTheChoiceWritesTheBoundsOfThePartsSwitchedOn)
{
    kd::MemorySettingsStore settings;
    ExportParams params;
    DayPartsChoice::AllBounds bounds = DayPartsChoice::ReadBounds(settings);
    bounds[DayParts::Evening] = {19, 15, 22, 45};
    // Too early for a morning, so this bound is wrong throughout the test. It may matter only
    // while the morning is switched on and the parts are in use.
    bounds[DayParts::Morning] = {4, 0, 12, 0};

    // Refused: nothing stored.
    EXPECT_TRUE(DayPartsChoice::Apply(params, settings, DayPartsChoice::kChosenParts, {true, false, true, false}, bounds));
    EXPECT_EQ(params.PartMode, -1);
    EXPECT_EQ(settings.GetNumber("Settings\\General", "EveningStart", 0), 0);

    // The same bounds pass once the morning is off. EXPECT_FALSE here means that no refusal came
    // back.
    EXPECT_FALSE(DayPartsChoice::Apply(params, settings, DayPartsChoice::kChosenParts, {false, false, true, false}, bounds));
    EXPECT_EQ(params.PartMode, DayPartsChoice::kChosenParts);
    EXPECT_EQ(DayPartsChoice::SwitchesOf(params), (DayPartsChoice::Switches {false, false, true, false}));
    // 19:15 is stored as 1155 minutes and 22:45 as 1365.
    EXPECT_EQ(settings.GetNumber("Settings\\General", "EveningStart", 0), 19 * 60 + 15);
    EXPECT_EQ(settings.GetNumber("Settings\\General", "EveningFinish", 0), 22 * 60 + 45);
    // The part switched off leaves no trace, so its wrong bound cannot come back through
    // ReadBounds.
    EXPECT_EQ(settings.GetNumber("Settings\\General", "MorningStart", 0), 0);

    // The whole day checks and writes no bound.
    EXPECT_FALSE(DayPartsChoice::Apply(params, settings, DayPartsChoice::kWholeDay, {true, true, true, true}, bounds));
    EXPECT_EQ(params.PartMode, DayPartsChoice::kWholeDay);
    EXPECT_EQ(settings.GetNumber("Settings\\General", "MorningStart", 0), 0);
}

// Prepares a stored list of four filters in a deliberately unsorted order, and two views for the
// tests: the list as shown and the list as stored. Comparing them tells when a change is only in
// memory.
class ExportFilterListTest : public ::testing::Test {
protected:
    ExportFilterListTest()
    {
        std::vector<CKdFilter> filters;
        for (const char* title : {"Спорт", "(все передачи)", "анонсы", "Кино"})
            filters.emplace_back(kd::test::W(title));
        // Channel 7 has a programme on Monday only, so this filter passes or fails depending on
        // the days of the run.
        filters[0].Channels() = {7};
        filters[0].SetInclude(CKdFilter::List::Channels, true);
        // No programme of the fixture's two days passes this filter, which the refusal test relies
        // on.
        filters[3].Channels() = {9};
        filters[3].SetInclude(CKdFilter::List::Channels, true);
        CKdFilter::SaveListToRegistry(settings_, CKdFilter::kExportSection, filters);
    }
    std::string Titles() const
    {
        std::string titles;
        // The index is cast because the selection can be -1, for none. In an unsigned comparison
        // that value would be converted to a huge number.
        for (std::size_t i = 0; i < list_.Size(); ++i)
            titles += U(list_.At(i).GetTitle()) + (static_cast<int>(i) == list_.GetSelection() ? "*;" : ";");
        return titles;
    }
    // Loads the section afresh on each call and keeps its stored order, so it shows what a later
    // start of the program would find.
    std::string Stored() const
    {
        std::string titles;
        for (const CKdFilter& filter : CKdFilter::LoadListFromRegistry(settings_, CKdFilter::kExportSection))
            titles += U(filter.GetTitle()) + ";";
        return titles;
    }

    // Members are built in the order of declaration. The zone has to come before the fixture,
    // whose days depend on local midnights, and it is taken down after it.
    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    ExportFixture fixture_;
    kd::MemorySettingsStore settings_;
    ExportFilterList list_;
};

TEST_F(ExportFilterListTest, AnEmptySectionGetsTheDefaultExportFilters)
{
    kd::MemorySettingsStore empty;
    ExportFilterList::AddDefaultsWhenEmpty(empty);
    // The section that already has filters must stay as it is, which the last check confirms.
    ExportFilterList::AddDefaultsWhenEmpty(settings_);
    // An index of -1 means nothing was remembered, and the line for all programmes gets selected.
    // That line cannot be edited.
    list_.Load(empty, -1);
    EXPECT_EQ(Titles(), "(все передачи)*;Анонсы;Отмеченные;Рекомендации;Художественные фильмы;");
    EXPECT_FALSE(list_.CanEditSelection());
    EXPECT_EQ(Stored(), "Спорт;(все передачи);анонсы;Кино;");
}

// Follows one list through loading, renaming, inserting and removing, then stores it. The
// selection has to keep pointing at the right filter although lines change places.
TEST_F(ExportFilterListTest, SortedLinesFollowTheirFilters)
{
    list_.Load(settings_, -1);
    // Sorting ignores case: the lowercase "анонсы" comes before "Кино", although in CP1251 small
    // letters follow the capitals.
    EXPECT_EQ(Titles(), "(все передачи)*;анонсы;Кино;Спорт;");
    // Unlike -1, an index past the end selects nothing.
    list_.Load(settings_, 9);
    EXPECT_EQ(list_.GetSelection(), -1);

    list_.Load(settings_, 2);
    EXPECT_TRUE(list_.CanEditSelection());
    // A copy, so the line in the list changes only when ReplaceSelection hands the edited filter
    // back.
    CKdFilter renamed = list_.At(2);
    renamed.SetTitle(kd::test::W("Фильмы"));
    list_.ReplaceSelection(renamed);
    // The new title sorts last, so the line moves from index 2 to 3 and the selection moves with
    // it.
    EXPECT_EQ(Titles(), "(все передачи);анонсы;Спорт;Фильмы*;");
    // The new filter takes the place of the selected line, index 3, pushes that line down and
    // becomes the selection.
    list_.Insert(CKdFilter(kd::test::W("Новый")));
    EXPECT_EQ(Titles(), "(все передачи);анонсы;Спорт;Новый*;Фильмы;") << "put in unsorted";
    // After removal the selection goes to the line before, index 2, and not to the one that moved
    // up.
    list_.RemoveSelection();
    EXPECT_EQ(Titles(), "(все передачи);анонсы;Спорт*;Фильмы;");
    EXPECT_EQ(Stored(), "Спорт;(все передачи);анонсы;Кино;") << "nothing stored before the choice is taken";

    ExportParams params = fixture_.Params(fixture_.monday, fixture_.monday);
    // Apply accepts the sport filter because channel 7 plays on Monday. Only now is the edited
    // list written, in the order shown, and the run receives the filter together with its index.
    ASSERT_EQ(list_.Apply(params, settings_), std::nullopt);
    EXPECT_EQ(Stored(), "(все передачи);анонсы;Спорт;Фильмы;");
    ASSERT_NE(params.Filter, nullptr);
    EXPECT_EQ(U(params.Filter->GetTitle()), "Спорт");
    EXPECT_EQ(params.FilterIndex, 2);
}

// A filter is tried against the programmes of the chosen days before it is taken, so that a run
// cannot come out empty.
TEST_F(ExportFilterListTest, AFilterPassingNoProgrammeOfTheDaysIsRefused)
{
    list_.Load(settings_, 2);
    ExportParams params = fixture_.Params(fixture_.monday, fixture_.tuesday);
    // The run's filter and index stay at their starting values after the refusal.
    EXPECT_EQ(list_.Apply(params, settings_), (PrintChoiceRefusal {print_texts::kNothingSelected, 1042}));
    EXPECT_EQ(params.Filter, nullptr);
    EXPECT_EQ(params.FilterIndex, -1);

    // Sport plays on Monday only.
    list_.Select(3);
    ExportParams tuesday = fixture_.Params(fixture_.tuesday, fixture_.tuesday);
    // Here EXPECT_TRUE expects a refusal: on Tuesday alone channel 7 has nothing. The next line
    // uses the same filter for Monday and Tuesday together and is accepted.
    EXPECT_TRUE(list_.Apply(tuesday, settings_));
    EXPECT_FALSE(list_.Apply(params, settings_));

    // Without a selection the run takes every programme.
    list_.Select(-1);
    // Puts a filter in place first, so the checks prove that Apply clears an old filter and does
    // not merely leave an empty pointer alone.
    params.Filter = std::make_unique<CKdFilter>();
    EXPECT_FALSE(list_.Apply(params, settings_));
    EXPECT_EQ(params.Filter, nullptr);
    EXPECT_EQ(params.FilterIndex, -1);
}

// Follows stored indexes into a folder of templates, including indexes that no longer fit, then
// the choice back into the parameters.
TEST(PrintTemplateChoiceTest, TemplatesModesAndPageFormats)
{
    const kd::test::TempFolder folder;
    const auto describe = [](const char* title, const char* modes, const char* layouts) {
        return std::string("<Print><Title>") + title + "</Title><Modes>" + modes + "</Modes><Layouts>" + layouts +
               "</Layouts></Print>";
    };
    // The modes are listed in the file with "яркий" first but get sorted by title without regard
    // to case, so "Бледный" comes first. The Id stays with its mode: after sorting, index 1 has
    // code 5.
    WritePrintTemplate(folder.Path(), "b", describe("Б", "<M Id=\"5\">яркий</M><M Id=\"6\">Бледный</M>",
                                                    "<Layout>A4</Layout><Layout>A5</Layout>"));
    // A lowercase title without modes or page formats. It must sort before "Б" and be accepted all
    // the same.
    WritePrintTemplate(folder.Path(), "a", describe("а", "", ""));
    WritePrintTemplate(folder.Path(), "c", describe("В", "<M Id=\"7\">один</M>", "<Layout>A3</Layout>"));
    // The unclosed tag makes this file unreadable. It is left out of the list, so three templates
    // remain of four.
    WritePrintTemplate(folder.Path(), "broken", "<Print>");
    const std::string path = kd::Utf8ToCp1251(folder.Path().string());

    ExportParams params;
    // Template "Б" has two modes and two formats, so 7 and 3 are both past the end. Only the
    // template index, 1, can be used as it is.
    params.ModeIndex = 7;
    params.TemplateIndex = 1;
    params.LayoutIndex = 3;
    PrintTemplateChoice choice(path, params);
    ASSERT_EQ(choice.Size(), 3u);
    EXPECT_EQ(U(choice.At(0).GetTitle() + choice.At(1).GetTitle() + choice.At(2).GetTitle()), "аБВ");
    EXPECT_EQ(choice.GetSelection(), 1);
    ASSERT_EQ(choice.GetModes().size(), 2u);
    EXPECT_EQ(U(choice.GetModes()[0].title), "Бледный");
    EXPECT_EQ(choice.GetModeSelection(), 0) << "a mode index past the modes takes the first";
    EXPECT_EQ(choice.GetLayoutNames(), (std::vector<std::string> {"A4", "A5"}));
    EXPECT_EQ(choice.GetLayoutSelection(), -1) << "a page format index past the formats takes none";

    choice.SelectMode(1);
    // The second argument ends up in GroupByTime, checked below.
    EXPECT_FALSE(choice.Apply(params, true));
    ASSERT_NE(params.Template, nullptr);
    EXPECT_EQ(U(params.Template->GetTitle()), "Б");
    // The mode index counts in the sorted list, while the mode code is the Id from the file, 5 for
    // "яркий". Without a page format the index stays -1.
    EXPECT_EQ(std::vector<int>({params.TemplateIndex, params.ModeIndex, params.ModeCode, params.LayoutIndex}),
              std::vector<int>({1, 1, 5, -1}));
    EXPECT_TRUE(params.GroupByTime);

    // Another template brings its first mode and format; one without them
    // none.
    PrintTemplateChoice again(path, params);
    // Template "В" replaces "Б", whose stored mode 1 would be past the end of the single mode
    // here. Selecting therefore starts again from the first mode and format.
    again.Select(2);
    EXPECT_EQ(std::make_pair(again.GetModeSelection(), again.GetLayoutSelection()), std::make_pair(0, 0));
    again.Select(0);
    EXPECT_EQ(std::make_pair(again.GetModeSelection(), again.GetLayoutSelection()), std::make_pair(-1, -1));
    again.Apply(params, false);
    // The code has to go back to 0, because the 5 from the earlier Apply would name a mode this
    // template does not have.
    EXPECT_EQ(params.ModeCode, 0);

    const kd::test::TempFolder empty;
    // The parameters still hold a template index from before, but an empty folder leaves nothing
    // to select, and Apply refuses.
    PrintTemplateChoice none(kd::Utf8ToCp1251(empty.Path().string()), params);
    EXPECT_EQ(none.GetSelection(), -1);
    EXPECT_EQ(none.Apply(params, false), (PrintChoiceRefusal {print_texts::kNoTemplate, 1205}));
}

} // namespace
