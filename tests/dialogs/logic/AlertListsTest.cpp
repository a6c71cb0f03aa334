/*
 * Checks the models behind the alert windows, with no window opened. The fixture supplies a
 * database, a kernel with two channels and a fixed "now"; each test adds topics, notices or
 * sources, builds the model from them and compares the finished lines as UTF-8 text. Models are
 * built after their data, since they are given it in the constructor. Two of the tests also write
 * back: one takes shown reminders out of the database, the other stores the answers about new
 * channels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CKdUpdate.h"
#include "core/TvDate.h"
#include "dialogs/logic/AdviceDayList.h"
#include "dialogs/logic/NewChannelsAlert.h"
#include "dialogs/logic/NewProgrammesAlert.h"
#include "dialogs/logic/ReminderAlert.h"
#include "modules/include/KadrumModule.h"
#include "tests/dialogs/logic/DialogModelFixture.h"
#include "views/logic/ProgrammeTimeText.h"

namespace {

using namespace dialogs_test;

class AlertListsTest : public DialogModelFixture, public ::testing::Test {
protected:
    // Channel 1 comes before channel 5 in the kernel, so their zero-based positions are 0 and 1.
    // The picture checks below depend on this order.
    AlertListsTest()
    {
        AddChannel(1, 1, "Первый");
        AddChannel(5, 1, "Россия");
        AddLocale(1, "Первый");
        AddLocale(5, "Россия");
    }
    // Makes a topic with mark 1 and also enters it in the reminders list, which AddTopic alone
    // does not do. The default day 0 stands for today_; a finish of 0 leaves the end unknown.
    CKdTopic* Reminded(std::time_t start, std::time_t finish, const char* title, std::uint16_t channel = 1,
                       std::time_t day = 0)
    {
        CKdTopic* topic = AddTopic(base_, day == 0 ? today_ : day, start, channel, W(title));
        topic->SetFinish(finish);
        topic->SetMark(1);
        base_.Reminders().push_back(topic);
        return topic;
    }
    // Reduces a list to its texts, keeping the order, so that a failed comparison prints whole
    // lines.
    std::vector<std::string> Texts(const ReminderAlert& alert, ReminderAlert::List list) const
    {
        std::vector<std::string> texts;
        for (const ReminderAlert::Line& line : alert.GetLines(list))
            texts.push_back(U(line.text));
        return texts;
    }

    const std::time_t today_ = DayOf(2024, 3, 13); // a Wednesday
    const std::time_t now_ = At(today_, 20, 0);
};

// The three lists of the reminder window: today's reminders, those about to
// start or still on screen within the range after their start, and today's
// automatic choices; the ones on screen leave the reminders list.
TEST_F(AlertListsTest, RemindersFallIntoTheirListsByTheClock)
{
    const kd::test::FixedClock clock(now_);
    CKdTopic* soon = Reminded(now_ + 120, 0, "Новости");
    // Begun 30 minutes ago with no finish given, so it still counts as on screen. The next one
    // began at the same minute but ended at 19:55, five minutes before now, and is left to today's
    // list.
    CKdTopic* started = Reminded(now_ - 30 * 60, 0, "Кино", 5);
    Reminded(now_ - 30 * 60, now_ - 5 * 60, "Ушедшее");
    // Twenty minutes ahead is too early for the default settings: it is listed for today but not
    // among those about to start.
    Reminded(now_ + 20 * 60, 0, "Позже");
    // Hour 25 of today's listing is 01:30 on the next calendar date. The listing day decides, so
    // it still belongs to today and its line gets " ND".
    Reminded(At(today_, 25, 30), 0, "Ночное");
    // Its listing day is yesterday, which keeps it out of all three lists.
    Reminded(At(AddDays(today_, -1), 12, 0), 0, "Вчера", 1, AddDays(today_, -1));
    // Mark 6 without an entry in the reminders makes an automatic choice. It is listed although
    // its start is eleven hours past; the excluded topic and tomorrow's one are not.
    AddTopic(base_, today_, At(today_, 9, 0), 1, W("Выбрано"))->SetMark(6);
    CKdTopic* excluded = AddTopic(base_, today_, At(today_, 10, 0), 1, W("Исключено"));
    excluded->SetMark(5);
    excluded->SetFlags(CKdTopic::kExcluded);
    AddTopic(base_, AddDays(today_, 1), At(AddDays(today_, 1), 9, 0), 1, W("Завтра"))->SetMark(6);

    const ReminderAlert alert(base_, kernel_, now_, today_, {});
    // The lines keep the order of the reminders list, not that of the clock: 20:02 stands before
    // 19:30. Titles are shown in capitals.
    EXPECT_EQ(Texts(alert, ReminderAlert::List::OnScreen),
              (std::vector<std::string> {"20:02, Первый, НОВОСТИ", "19:30, Россия, КИНО"}));
    EXPECT_EQ(Texts(alert, ReminderAlert::List::Today),
              (std::vector<std::string> {"20:02, Первый, НОВОСТИ", "19:30, Россия, КИНО", "19:30, Первый, УШЕДШЕЕ",
                                         "20:20, Первый, ПОЗЖЕ", "01:30 ND, Первый, НОЧНОЕ"}));
    EXPECT_EQ(Texts(alert, ReminderAlert::List::Automatic), (std::vector<std::string> {"09:00, Первый, ВЫБРАНО"}));
    EXPECT_EQ(alert.GetTabs(), (std::vector<ReminderAlert::List> {ReminderAlert::List::OnScreen,
                                                                   ReminderAlert::List::Today,
                                                                   ReminderAlert::List::Automatic}));
    // The pictures follow the kernel's channels.
    EXPECT_EQ(alert.GetLines(ReminderAlert::List::OnScreen)[1].channelPosition, 1u);

    // The topics to leave are the two on screen, given as the same pointers. Taking them out
    // shortens the reminders from six to four, but the topics themselves live on and keep their
    // mark.
    EXPECT_EQ(alert.GetLeaving(), (std::vector<CKdTopic*> {soon, started}));
    ReminderAlert::TakeOutOfReminders(base_, alert.GetLeaving());
    EXPECT_EQ(base_.Reminders().size(), 4u);
    EXPECT_EQ(soon->GetMark(), 1);

    // Without the reminder before the start there is no "now" list.
    ReminderAlert::Settings off;
    off.remindBefore = false;
    const ReminderAlert quiet(base_, kernel_, now_, today_, off);
    EXPECT_TRUE(quiet.GetLeaving().empty());
    EXPECT_EQ(quiet.GetTabs().front(), ReminderAlert::List::Today);
}

// A programme's line marks a start outside its listing date: before the
// date's midnight " RD", after the next one " ND", the midnight itself none.
TEST_F(AlertListsTest, TheLineMarksAStartOutsideItsDate)
{
    // The listing date is the same for all four and just the start moves. 24:00 is still unmarked
    // and 24:01 is the first " ND"; hour -1 with 30 minutes is 23:30 of the day before, hence "
    // RD".
    const struct {
        std::time_t start;
        const char* text;
    } cases[] = {
        {At(today_, 23, 59), "23:59, Первый, ТЕСТ"},
        {At(today_, 24, 0), "00:00, Первый, ТЕСТ"},
        {At(today_, 24, 1), "00:01 ND, Первый, ТЕСТ"},
        {At(today_, -1, 30), "23:30 RD, Первый, ТЕСТ"},
    };
    const ProgrammeTimeText times;
    for (const auto& c : cases) {
        CKdTopic topic(today_, c.start, 0, W("тест"), 1, 0, false, false);
        EXPECT_EQ(U(ReminderAlert::FormatLine(base_, topic, times)), c.text);
    }
}

TEST_F(AlertListsTest, NewProgrammesAreListedByChannelWithTheirDays)
{
    // Four notices, deliberately out of order: days 14, 12 and 13 for channel 5, then day 12 for
    // channel 1. They must come out as two lines, channel 1 first, with channel 5 joined into the
    // span from its earliest to its latest day.
    std::vector<std::unique_ptr<CKdUpdate>> notices;
    for (const int day : {14, 12, 13})
        notices.push_back(std::make_unique<CKdUpdate>(DayOf(2024, 3, day), 5));
    notices.push_back(std::make_unique<CKdUpdate>(DayOf(2024, 3, 12), 1));
    AddExpert("TVPR", "Телепрограмма", KD_DATA_PROGRAMS);

    // No source "NONE" was added, so its id yields no name and is passed over as long as another
    // one is known. When it is the sole id, as further down, the text falls back to "неизвестные".
    const NewProgrammesAlert alert(notices, {PackExpert("NONE"), PackExpert("TVPR")}, base_, kernel_);
    ASSERT_EQ(alert.GetLines().size(), 2u);
    EXPECT_EQ(U(alert.GetLines()[0].text), "Первый: 12.03.2024");
    EXPECT_EQ(U(alert.GetLines()[1].text), "Россия: 12.03.2024 - 14.03.2024");
    EXPECT_EQ(alert.GetChannels(), (std::vector<std::uint16_t> {1, 5}));
    // The picture is the channel's position in the kernel, 1 for channel 5, and not its number.
    EXPECT_EQ(alert.GetLines()[1].picture, 1u);
    EXPECT_EQ(U(alert.GetSourcesText()), "Телепрограмма");

    const NewProgrammesAlert unknown(notices, {PackExpert("NONE")}, base_, kernel_);
    EXPECT_EQ(U(unknown.GetSourcesText()), "неизвестные");
}

TEST_F(AlertListsTest, RecommendationDaysKeepTheirOrderAndRepeats)
{
    const auto monday = static_cast<std::uint32_t>(DayOf(2024, 3, 11));
    const auto sunday = static_cast<std::uint32_t>(DayOf(2024, 3, 17));
    // Sunday comes before Monday and again after it, so sorting or removing duplicates would show
    // at once.
    const std::vector<AdviceDayList::Line> lines = AdviceDayList::Lines({sunday, monday, sunday});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(U(lines[0].text), "Рекомендации на 17 марта 2024 года, воскресенье");
    EXPECT_EQ(U(lines[1].text), "Рекомендации на 11 марта 2024 года, понедельник");
    EXPECT_EQ(lines[2].day, sunday);
}

// The new-channels window offers the channels without an entry, by zone,
// and the sources whose settings were never seen; what "Запомнить" stores
// gives every offered channel an entry in its alphabetical place.
TEST_F(AlertListsTest, NewChannelsAreOfferedAndStoredInTheirPlaces)
{
    // Zone 1 is "Москва" and zone 2 "Европа", yet "Европа" is expected first below: zones are
    // ordered by title, not by number.
    kernel_.GetZones().push_back(std::make_unique<CKdZone>(1, W("Москва")));
    kernel_.GetZones().push_back(std::make_unique<CKdZone>(2, W("Европа")));
    AddChannel(7, 1, "ТНТ");
    AddChannel(9, 2, "Euronews");
    AddChannel(11, 1, "Домашний [HD]");
    // Relies on the constructor having entered "Первый" first and "Россия" second. Channels 5, 9
    // and 11 are then without an entry, while 1 and 7 have one.
    base_.Locales().erase(base_.Locales().begin() + 1); // "Россия" is new
    AddLocale(7, "ТНТ");

    // Of the five sources two are offered, the announcements and the programmes. The others each
    // miss on one point: "SEEN" has its settings marked as seen, "DEAD" has rating 0 and "REVW"
    // delivers reviews.
    TestExpert& programmes = AddExpert("PROG", "Программы", KD_DATA_PROGRAMS);
    programmes.SetRating(1);
    programmes.SetAutoLoad(1);
    TestExpert& announcements = AddExpert("ANNO", "Анонсы", KD_DATA_ANNOUNCES);
    announcements.SetRating(1);
    TestExpert& seen = AddExpert("SEEN", "Виденный", KD_DATA_PROGRAMS);
    seen.SetRating(1);
    seen.SetSettingsSeen(1);
    AddExpert("DEAD", "Отозванный", KD_DATA_PROGRAMS).SetRating(0);
    AddExpert("REVW", "Рецензии", KD_DATA_REVIEWS).SetRating(1);
    // Neither running nor loading announcements: not recommended.
    announcements.SetNeedsRun(0);
    announcements.SetAutoLoad(0);

    NewChannelsAlert alert(base_, kernel_);
    // Taken by reference on purpose: the marks set through it further down are what Store reads.
    auto& groups = alert.GetGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_TRUE(groups[0].sources);
    ASSERT_EQ(groups[0].items.size(), 2u);
    EXPECT_EQ(U(groups[0].items[0].name), "Анонсы");
    // Sources are sorted by name, so item 0 is the announcements source, which is not recommended
    // and needs a question before it is marked. Item 1, the programmes source, does not.
    EXPECT_TRUE(NewChannelsAlert::AsksBeforeMarking(groups[0], groups[0].items[0]));
    EXPECT_FALSE(NewChannelsAlert::AsksBeforeMarking(groups[0], groups[0].items[1]));
    EXPECT_EQ(U(groups[1].title), "Европа");
    EXPECT_EQ(U(groups[2].title), "Москва");
    ASSERT_EQ(groups[2].items.size(), 2u);
    // A title holding " [" is not taken for a mark.
    EXPECT_EQ(U(groups[2].items[0].name), "Домашний [HD]");
    EXPECT_FALSE(groups[2].items[0].marked);
    EXPECT_EQ(U(groups[2].items[1].name), "Россия");

    groups[0].items[1].marked = true;  // the programmes source
    groups[2].items[1].marked = true;  // "Россия"
    // The mark is added to the text for display and is not part of the name.
    EXPECT_EQ(U(NewChannelsAlert::ItemText(groups[2].items[1])), "Россия [*]");
    // Sets bit 2 after the model was built, so that Store has something to clear on this unmarked
    // source.
    announcements.SetAutoLoad(2);
    alert.Store(base_, kernel_);

    // One pair for each entry: the title with "+" for subscribed or "-" for not, and its order.
    std::vector<std::pair<std::string, std::int32_t>> orders;
    for (const auto& locale : base_.Locales())
        orders.emplace_back(U(locale->GetTitle()) + (locale->IsSubscribed() ? "+" : "-"), locale->GetOrder());
    // All three offered channels got an entry, but of these just the marked "Россия" is
    // subscribed. Orders run from 0 to 4 without a gap, Latin titles before Cyrillic ones.
    EXPECT_EQ(orders, (std::vector<std::pair<std::string, std::int32_t>> {
                          {"Euronews-", 0}, {"Домашний [HD]-", 1}, {"Первый+", 2}, {"Россия+", 3}, {"ТНТ+", 4}}));
    // The marked source has bit 1 set. The unmarked one loses bit 2, and its need to run, switched
    // off above, is on again.
    EXPECT_EQ(programmes.GetAutoLoad() & 1, 1);
    EXPECT_EQ(announcements.GetAutoLoad() & 2, 0);
    EXPECT_EQ(announcements.GetNeedsRun(), 1);

    // Nothing is offered again.
    const NewChannelsAlert again(base_, kernel_);
    // Both zone groups are gone now that every channel has an entry; one group is still returned,
    // so the expected count is 1 and not 0.
    EXPECT_EQ(again.GetGroups().size(), 1u);
}

} // namespace
