/*
 * Follows a programme that has no film through its dossier: the model opens with texts taken from
 * the topic, Check refuses numbers the film cannot hold, and Store writes the boxes into the
 * database, making the film if there is none. The storing test then opens a second model on the
 * same topic to see what survives the round trip. Reviews take the same path: one is marked in the
 * model, and Store removes it with its traces. The director line is also tested alone, without a
 * database.
 */
#include <gtest/gtest.h>

#include "core/CKdReview.h"
#include "core/CountryTable.h"
#include "dialogs/logic/DirectorName.h"
#include "dialogs/logic/DossierModel.h"
#include "modules/include/KadrumModule.h"
#include "tests/dialogs/logic/DialogModelFixture.h"

namespace {

using namespace dialogs_test;

class DossierModelTest : public DialogModelFixture, public ::testing::Test {
protected:
    DossierModelTest()
    {
        AddChannel(1, 1, "Первый");
        AddLocale(1, "Первый");
        AddExpert("TVPR", "Телепрограмма", KD_DATA_PROGRAMS);
        // The model's opening title and year come from this text: the quoted part gives Солярис
        // and the brackets give 1972. No film is attached yet.
        topic_ = AddTopic(base_, day_, At(day_, 21, 45), 1, W("Х/ф \"Солярис\" (СССР, 1972)"), PackExpert("TVPR"));
    }

    const std::time_t day_ = DayOf(2024, 3, 15);
    CKdTopic* topic_ = nullptr;
};

// Years the year byte cannot hold and series beyond 16 bits are refused
// rather than stored wrong; empty boxes store "none".
TEST_F(DossierModelTest, YearsAndSeriesAreAcceptedOrRefused)
{
    // The year is kept as a byte counted from 1800, so 1972 becomes 172. The ends of the range are
    // 1801 (1) and 2055 (255); 1800 would give 0 and 2056 would give 256, and both are refused. A
    // series runs from 1 to 65535.
    const struct {
        const char* year;
        const char* series;
        DossierModel::Refusal refusal;
    } cases[] = {
        {"", "", DossierModel::Refusal::None},        {"1801", "1", DossierModel::Refusal::None},
        {"2055", "65535", DossierModel::Refusal::None}, {"1800", "", DossierModel::Refusal::Year},
        {"2056", "", DossierModel::Refusal::Year},    {"2100", "", DossierModel::Refusal::Year},
        {"-5", "", DossierModel::Refusal::Year},      {"год", "", DossierModel::Refusal::Year},
        {"", "0", DossierModel::Refusal::Series},     {"", "65536", DossierModel::Refusal::Series},
        {"", "70000", DossierModel::Refusal::Series}, {"", "-1", DossierModel::Refusal::Series},
    };
    for (const auto& c : cases) {
        // Each case gets its own model, so a box filled by one case cannot change the answer of
        // the next.
        DossierModel model(*topic_, kernel_);
        model.yearText = W(c.year);
        model.seriesText = c.series;
        EXPECT_EQ(model.Check(), c.refusal) << c.year << " " << c.series;
    }
}

// A programme without film opens with its analysed title; storing makes
// the film and gives it every edit.
TEST_F(DossierModelTest, StoringMakesTheFilmOfAProgrammeAndTakesEveryEdit)
{
    DossierModel model(*topic_, kernel_);
    EXPECT_FALSE(model.HasReviewsPage());
    EXPECT_EQ(U(model.russianTitle), "Солярис");
    EXPECT_EQ(model.yearText, "1972");
    EXPECT_EQ(U(model.GetSourceLine()), "Источник сведений: Телепрограмма. Подтверждений пока нет.");

    model.russianTitle = W("Солярис");
    model.nativeTitle = "Solaris";
    model.seriesText = "2";
    // The part between the slashes becomes the native name. The second line has none but still
    // adds an empty native entry, so both lists stay equally long and one index means one person.
    model.directors = {W("Тарковский, Андрей /Tarkovsky, Andrei/"), W("Иванов")};
    model.countries = {5, 3};
    // Outer blanks are dropped and CR LF becomes a single LF on the way into the film.
    model.filmComment = W("  Первая\r\nвторая  ");
    model.topicComment = W("показ");
    ASSERT_EQ(model.Check(), DossierModel::Refusal::None);
    model.Store(base_);

    // The film is fetched after Store because Store makes it. The null check has to end the test,
    // as the lines below dereference the pointer.
    const CKdMovie* film = topic_->GetFilm();
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(film->RussianTitles(), std::vector<std::string> {W("Солярис")});
    EXPECT_EQ(film->OriginalTitles(), std::vector<std::string> {"Solaris"});
    EXPECT_EQ(film->GetYear(), 172);
    EXPECT_EQ(film->GetSeries(), 2);
    EXPECT_EQ(film->RussianDirectors(), (std::vector<std::string> {W("Тарковский, Андрей"), W("Иванов")}));
    EXPECT_EQ(film->NativeDirectors(), (std::vector<std::string> {"Tarkovsky, Andrei", ""}));
    EXPECT_EQ(film->Countries(), (std::vector<std::uint8_t> {5, 3}));
    EXPECT_EQ(film->GetComment(), W("Первая\nвторая"));
    EXPECT_EQ(topic_->GetComment(), W("показ"));

    // Opened again: the director without a native name shows " //".
    DossierModel again(*topic_, kernel_);
    EXPECT_EQ(again.directors, (std::vector<std::string> {W("Тарковский, Андрей /Tarkovsky, Andrei/"), W("Иванов //")}));
}

TEST_F(DossierModelTest, ReviewsAreListedAndDeletedWithTheirSource)
{
    CKdMovie* film = base_.CreateMovie(*topic_);
    film->RussianTitles() = {W("Солярис")};
    // Both sources are noted as asked, so the end of the test can show that only the deleted
    // review's source leaves this list.
    film->AskedExperts() = {PackExpert("REVW"), PackExpert("TVPR")};
    CKdReview* review = kd::test::AddReview(base_, *film, PackExpert("REVW"), "r.htm", "text");
    review->Countries() = {5};
    review->SetYear(172);
    review->RussianTitles() = {W("СОЛЯРИС")};
    // The last argument makes this entry an announcement, which the model lists apart from the
    // review above.
    film->Reviews().push_back(std::make_unique<CKdReview>(film, PackExpert("TVPR"), W("Анонс"), true));
    film->Reviews().back()->RussianTitles() = {W("Солярис (1972)")};

    DossierModel model(*topic_, kernel_);
    EXPECT_TRUE(model.HasReviewsPage());
    // Titles that differ only in case come once.
    EXPECT_EQ(model.GetRussianTitles(), (std::vector<std::string> {W("СОЛЯРИС"), W("Солярис (1972)")}));
    // Only the review was given a year, 172, which is shown as 1800 + 172 = 1972.
    EXPECT_EQ(model.GetYears(), std::vector<std::string> {"1972"});
    ASSERT_EQ(model.GetReviews().size(), 1u);
    EXPECT_EQ(U(model.GetReviews()[0].text), "Обзор: СОЛЯРИС [" + U(std::string(CountryName(5))) + ", 1972]");
    ASSERT_EQ(model.GetAnnouncements().size(), 1u);

    model.MarkForDeletion(review);
    // A marked review leaves the model's list at once, before Store is called.
    EXPECT_TRUE(model.GetReviews().empty());
    model.Store(base_);
    // Store takes away the review, its source among the asked experts and its file in the
    // database; the announcement and its source stay.
    ASSERT_EQ(film->Reviews().size(), 1u);
    EXPECT_TRUE(film->Reviews()[0]->IsAnnouncement());
    EXPECT_EQ(film->AskedExperts(), std::vector<std::uint32_t> {PackExpert("TVPR")});
    EXPECT_TRUE(base_.Files().empty());
}

TEST(DirectorNameTest, TheFourPartsComeApartAndTogether)
{
    // A comma splits surname from name only when something stands before it, so ",Имя" stays whole
    // as a surname. Empty slashes are dropped when joining: "Рязанов //" comes back as "Рязанов",
    // while the dossier's own list shows " //" after such a director.
    const struct {
        const char* text;
        DirectorName parts;
        const char* joined;
    } cases[] = {
        {"Тарковский, Андрей /Tarkovsky, Andrei/", {"Тарковский", "Андрей", "Tarkovsky", "Andrei"},
         "Тарковский, Андрей /Tarkovsky, Andrei/"},
        {" /Lumet/", {"", "", "Lumet", ""}, " /Lumet/"},
        {"Рязанов //", {"Рязанов", "", "", ""}, "Рязанов"},
        {"Чаплин", {"Чаплин", "", "", ""}, "Чаплин"},
        {",Имя", {",Имя", "", "", ""}, ",Имя"},
        {"Фамилия ,  Имя", {"Фамилия", "Имя", "", ""}, "Фамилия, Имя"},
    };
    for (const auto& c : cases) {
        const DirectorName parsed = DirectorName::Parse(kd::test::W(c.text));
        // Only the Russian parts go through W, as the native parts in the table are plain ASCII.
        const DirectorName expected {kd::test::W(c.parts.russianSurname), kd::test::W(c.parts.russianName),
                                     c.parts.nativeSurname, c.parts.nativeName};
        EXPECT_EQ(parsed.russianSurname, expected.russianSurname) << c.text;
        EXPECT_EQ(parsed.russianName, expected.russianName) << c.text;
        EXPECT_EQ(parsed.nativeSurname, expected.nativeSurname) << c.text;
        EXPECT_EQ(parsed.nativeName, expected.nativeName) << c.text;
        EXPECT_EQ(kd::test::U(parsed.Text()), c.joined) << c.text;
    }
    // A blank surname becomes empty by trimming, and given names alone do not count. A native
    // surname alone is enough.
    EXPECT_FALSE((DirectorName {" ", "Имя", "", "x"}).Trimmed().HasSurname());
    EXPECT_TRUE((DirectorName {"", "", "Lumet", ""}).HasSurname());
}

} // namespace
