// The recommendations of the maker's server: the answer's lines, and the
// whole step of the programme job against a loopback server.
#include "loading/AdvicesAnswer.h"

#include <gtest/gtest.h>

#include "core/TvDate.h"
#include "tests/loading/DownloadWorld.h"

namespace {

using namespace kd::test;

TEST(AdvicesAnswerTest, HeadLinesAndTheirFields)
{
    // A head line is time, showing, channel, adviser, rating and titles, parted by TABs. The valid
    // second row shows the tolerance: outer blanks are trimmed, a blank title between two others
    // is accepted, and 255 is the highest rating. 4294967296 is 2^32, one more than a 32-bit
    // adviser number can hold.
    const struct {
        const char* line;
        bool valid;
    } cases[] = {
        {"14.03.2024 10:00:00\t13.3.2024 18:30\t101\t7\t5\tСолярис", true},
        {"  1.1.2024 00:00:00\t1.1.2024 00:00\t1\t1\t255\tA\t \tB  ", true},
        {"1.1.2024 00:00:00\t1.1.2024 0:00\t1\t1\t1\tA", false},      // one-digit hour
        {"1.1.2024 00:00:00\t1.1.2024 00:0\t1\t1\t1\tA", false},      // minutes "0" are not "00"
        {"1.1.2024 00:00:00\t1.1.2024 00:00\t1\t1\t0\tA", false},     // rating 0
        {"1.1.2024 00:00:00\t1.1.2024 00:00\t1\t1\t256\tA", false},   // rating beyond a byte
        {"1.1.2024 00:00:00\t1.1.2024 00:00\t0\t1\t1\tA", false},     // channel 0
        {"1.1.2024 00:00:00\t1.1.2024 00:00\t9999\t1\t1\tA", false},  // beyond the channel tables
        {"1.1.2024 00:00:00\t1.1.2024 00:00\t1\t4294967296\t1\tA", false},
        {"1.1.2024 00:00:00\t1.1.2024 00:00\t1\t1\t1\t ", false},     // no title left
        {"1.1.2024 00:00:00\t1.1.2024 00:00\t1\t1\t1\tA\t", false},   // a TAB at the end
        {"\t1.1.2024 00:00:00\t1.1.2024 00:00\t1\t1\t1\tA", false},   // a text line
        {"1.1.24 00:00:00\t1.1.2024 00:00\t1\t1\t1\tA", false},       // two-digit year
    };
    for (const auto& c : cases) {
        AdviceRecord record;
        EXPECT_EQ(AdvicesAnswer::ParseAdviceHead(W(c.line), record), c.valid) << c.line;
    }

    AdviceRecord record;
    // Two TABs in a row make the whole line invalid, while the same line with a blank between them
    // is accepted below and the blank title merely dropped.
    EXPECT_FALSE(AdvicesAnswer::ParseAdviceHead(W("14.03.2024 10:20:30\t13.3.2024 18:30\t101\t7\t5\t Солярис \t\tSolaris"),
                                          record)); // an empty field
    ASSERT_TRUE(AdvicesAnswer::ParseAdviceHead(W("14.03.2024 10:20:30\t13.3.2024 18:30\t101\t7\t5\t Солярис \t \tSolaris"),
                                         record));
    // The seconds are cut off: 10:20:30 is kept as 10:20:00.
    EXPECT_EQ(record.time, DayOf(2024, 3, 14) + 10 * 3600 + 20 * 60);
    // The showing is kept twice, as the midnight of its day and as its full start time.
    EXPECT_EQ(record.day, DayOf(2024, 3, 13));
    EXPECT_EQ(record.start, DayOf(2024, 3, 13) + 18 * 3600 + 30 * 60);
    EXPECT_EQ(record.channel, 101);
    EXPECT_EQ(record.adviser, 7u);
    EXPECT_EQ(record.rating, 5);
    EXPECT_EQ(record.titles, (std::vector<std::string>{W("Солярис"), "Solaris"}));
}

// Runs the recommendations step against a base with one film already stored and bound to its
// showing, and two showings of another film that has no record yet. An answer can thus lead either
// to a recommendation for a known film or to a new film.
class RecommendationsTest : public testing::Test {
protected:
    RecommendationsTest()
    {
        const std::time_t day = DayOf(2024, 3, 13);
        solaris_ = AddMovie(world_.base, W("Солярис"));
        AddTopic(world_.base, day, At(day, 21, 30), kFirst, W("Х/ф \"Солярис\" (СССР, 1972)"))->BindFilm(solaris_);
        stalker_ = AddTopic(world_.base, day, At(day, 23, 0), kFirst, W("Х/ф \"Сталкер\" (СССР, 1979)"));
        const std::time_t later = DayOf(2024, 3, 16);
        // Same title and year three days later. No line of the answers names this showing, so it
        // can get its film only through the one on 13 March.
        repeat_ = AddTopic(world_.base, later, At(later, 23, 0), kFirst, W("Х/ф \"Сталкер\" (СССР, 1979)"));
        job_ = world_.MakeJob(world_.server.Url("/tv/"));
        job_->Prepare();
    }

    // Times of the answer are universal: 21:30 in Moscow is 18:30.
    static constexpr const char* kSolaris = "14.03.2024 10:00:00\t13.3.2024 18:30\t101\t7\t5\tСолярис\n";
    // 20:00 universal is 23:00 in Moscow, the start of stalker_. The blank field between the two
    // titles must vanish from the film made of this line.
    static constexpr const char* kStalker = "14.03.2024 11:00:00\t13.03.2024 20:00\t101\t7\t4\tСталкер\t \tStalker\n";

    std::int32_t Ask(const std::string& answer, int status = 200)
    {
        world_.advicesAnswer = W(answer);
        world_.advicesStatus = status;
        // Dropped before each run, so that an answer which delivers nothing is not judged by the
        // delivery of the one before.
        world_.window.advices.reset();
        return job_->LoadAdvices();
    }

    // Declared before job_, so the job is destroyed first, while the world it was made from still
    // exists.
    DownloadWorld world_;
    CKdMovie* solaris_ = nullptr;
    CKdTopic* stalker_ = nullptr;
    CKdTopic* repeat_ = nullptr;
    std::shared_ptr<CKdThreadLoadPrograms> job_;
};

TEST_F(RecommendationsTest, AGoodAnswerBecomesRecommendationsOfStoredAndNewFilms)
{
    // Blank lines before the magic line are skipped. After a head, lines that begin with a TAB are
    // its text, joined by single blanks, and a blank line ends the record. The repeated adviser
    // and the unknown day add nothing, yet the answer still counts as good.
    const std::string answer = std::string("\n\nKADRUM ADVICES 1.0\n\n") + kSolaris + "\tФильм о\n\t  памяти  \n\n" +
                               kStalker + "\tЗона.\n\n" +
                               // The same adviser again, and a day the database lacks.
                               "14.03.2024 09:00:00\t13.3.2024 18:30\t101\t7\t3\tСолярис\n\n"
                               "14.03.2024 09:00:00\t20.3.2024 18:30\t101\t7\t3\tНет\n";
    EXPECT_EQ(Ask(answer), 0);

    const std::vector<SeenRequest> requests = world_.server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/cgi-bin/advices.pl");
    // Pluses are form-encoded blanks between the channel numbers. There is no "last" field yet,
    // because no recommendation is known before the first answer.
    EXPECT_EQ(requests[0].body, "advisers=7&channels=101+102+106+107+201+202");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].Header("Referer"), world_.server.Url("/tv/"));
    // The latest time of all records, here that of the second one, although records dated 09:00
    // follow it.
    EXPECT_EQ(job_->GetNewestAdvice(), DayOf(2024, 3, 14) + 11 * 3600);

    const AdvicesDelivery* delivery = world_.window.advices.get();
    ASSERT_NE(delivery, nullptr);
    // Only the recommendation of the stored film is listed here; the one for the new film travels
    // inside that film. Rating 5 shows that the repeat with rating 3 did not replace it.
    ASSERT_EQ(delivery->newAdvices.size(), 1u);
    EXPECT_EQ(delivery->newAdvices[0]->GetFilm(), solaris_);
    EXPECT_EQ(delivery->newAdvices[0]->GetRating(), 5);
    EXPECT_EQ(U(delivery->newAdvices[0]->GetBody()), "Фильм о памяти");
    ASSERT_EQ(delivery->newFilms.size(), 1u);
    const CKdMovie& made = *delivery->newFilms[0];
    EXPECT_EQ(made.RussianTitles(), (std::vector<std::string>{W("Сталкер"), "Stalker"}));
    // Years are kept as an offset from 1800, so 1979 is 179. The recommendation carries no year;
    // it comes from the title of the showing.
    EXPECT_EQ(made.GetYear(), 1979 - 1800);
    ASSERT_EQ(made.Advices().size(), 1u);
    EXPECT_EQ(U(made.Advices()[0]->GetBody()), "Зона.");
    // The other showing of the film within 30 days shows it too.
    EXPECT_EQ(delivery->bindings.size(), 2u);
    EXPECT_EQ(delivery->bindings.at(stalker_), &made);
    EXPECT_EQ(delivery->bindings.at(repeat_), &made);
    // The 16 March of the repeat is absent, although its binding is delivered.
    EXPECT_EQ(delivery->days, std::vector<std::time_t>{DayOf(2024, 3, 13)});

    // The next request names the newest recommendation known.
    Ask("KADRUM ADVICES 1.0\n");
    EXPECT_EQ(world_.server.Requests().back().body,
              "advisers=7&channels=101+102+106+107+201+202&last=14.03.2024+11:00:00");
}

// A bad line ends the reading with 10002, but records completed before it are still delivered. In
// the first case a blank line has closed the first record; in the second the bad line follows its
// head directly, so that record is lost. The magic line alone is a valid answer with nothing in
// it, whereas an empty body is an error, and status 500 spoils even a good body.
TEST_F(RecommendationsTest, MalformedAndEmptyAnswersDeliverWhatCameBefore)
{
    const struct {
        std::string answer;
        int status;
        std::int32_t result;
        std::size_t advices; // delivered for the stored film; no delivery at all when 0
    } cases[] = {
        {std::string("KADRUM ADVICES 1.0\n\n") + kSolaris + "\n14.03.2024 10:00:00\t13.3.2024 20:00\t101\t7\t0\tX\n" +
             kStalker,
         200, 10002, 1},
        {std::string("KADRUM ADVICES 1.0\n\n") + kSolaris + "no text line\n", 200, 10002, 0},
        {"KADRUM ADVICES 1.0\n\n14.03.2024 10:00:00\t13.3.2024 18:30\t9999\t7\t5\tX\n", 200, 10002, 0},
        {"KADRUM ADVICES 1.0\n", 200, 0, 0},
        {"", 200, 10002, 0},
        {std::string(kSolaris), 200, 10002, 0}, // no magic line
        {std::string("KADRUM ADVICES 1.0\n\n") + kSolaris, 500, 10002, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ask(c.answer, c.status), c.result) << c.answer;
        EXPECT_EQ(world_.window.advices != nullptr, c.advices != 0) << c.answer;
        if (world_.window.advices != nullptr) {
            EXPECT_EQ(world_.window.advices->newAdvices.size(), c.advices);
            // The good record after the bad line would have made a new film, so none here means
            // that reading stopped.
            EXPECT_TRUE(world_.window.advices->newFilms.empty());
        }
    }
}

TEST_F(RecommendationsTest, NoAdviserSwitchedOnAsksNothing)
{
    // The requests above name adviser 7 alone, so with it switched off there is nobody left to
    // ask. That is a success with result 0, not an error.
    world_.kernel.GetAdvisers().front()->SetAutoLoad(0);
    EXPECT_EQ(Ask(std::string("KADRUM ADVICES 1.0\n\n") + kSolaris), 0);
    EXPECT_TRUE(world_.server.Requests().empty());
}

} // namespace
