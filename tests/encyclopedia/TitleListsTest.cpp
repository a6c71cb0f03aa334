// The title index's lists made for the films alphabet and the title search,
// on a small catalogue whose titles start with capitals and small letters,
// "ё" and "е", Latin letters, digits and signs.

#include <gtest/gtest.h>

#include <optional>

#include "encyclopedia/TitleLetterIndex.h"
#include "encyclopedia/TitleTextIndex.h"
#include "tests/encyclopedia/CatalogueFixture.h"
#include "tests/support/TestText.h"
#include "tools/catalogue/CatalogueBuilder.h"
#include "tools/catalogue/CatalogueSourceReader.h"

namespace {

using namespace enc_test;
using kd::test::U;
using kd::test::W;
using Titles = std::vector<std::string>;

// Fields are separated by tabs, and a title line names its film by the key in the film line. Nine
// films carry ten titles, because film h has an original title besides its Russian one.
constexpr const char* kSource = "film\ta\n"
                                "title\ta\tru\tЯблоко\n"
                                "film\tb\n"
                                "title\tb\tru\tЁжик в тумане\n"
                                "film\tc\n"
                                "title\tc\tru\tежевика\n"
                                "film\td\n"
                                "title\td\tru\tАбрикос\n"
                                "film\te\n"
                                "title\te\tru\t12 стульев\n"
                                "film\tf\n"
                                "title\tf\tru\t«Кин-дза-дза»\n"
                                "film\tg\n"
                                "title\tg\tru\tMatrix\n"
                                "film\th\n"
                                "title\th\tru\tСолнце\n"
                                "title\th\torig\tСолярис\n"
                                "film\ti\n"
                                "title\ti\tru\tЕгерь\n";

class TitleListsTest : public ::testing::Test {
protected:
    // Runs before the first fixture object is made, which is needed because the constructor
    // already opens the saved file. The tests share this one file.
    static void SetUpTestSuite()
    {
        folder_ = new TempFolder;
        CatalogueBuilder(CatalogueSourceReader::Parse(kSource)).Save(folder_->Path() / "Kadrum.cta");
    }
    static void TearDownTestSuite() { delete folder_; }

    // Members are initialised in the order of their declaration, so opened_ must stay declared
    // before titles_, which is reached through it.
    TitleListsTest() : opened_(Open(folder_->Path() / "Kadrum.cta")), titles_(opened_.indexes->Titles()) {}

    // Keeps the order of the entries, so comparing the result with a list of titles checks their
    // order too.
    Titles TitlesOf(const std::vector<std::uint32_t>& entries) const
    {
        Titles texts;
        for (const std::uint32_t entry : entries)
            texts.push_back(U(titles_[entry].Title()));
        return texts;
    }
    // Scans for the first entry with exactly this title. A missing one fails the test but does not
    // stop it; the 0 only lets the caller go on.
    std::uint32_t EntryOf(const char* title) const
    {
        for (std::size_t i = 0; i < titles_.size(); ++i) {
            if (U(titles_[i].Title()) == title)
                return static_cast<std::uint32_t>(i);
        }
        ADD_FAILURE() << title;
        return 0;
    }

    static TempFolder* folder_;
    OpenedCatalogue opened_;
    const CKdStaticArray<CKdCatMovieIndex>& titles_;
};

TempFolder* TitleListsTest::folder_ = nullptr;

TEST_F(TitleListsTest, LettersListTheRussianTitlesStartingWithThemInIndexOrder)
{
    const TitleLetterIndex letters(titles_, W("абвгдеёжзийклмнопрстуфхцчшщьыъэюя"));
    const struct {
        const char* letter;
        Titles titles;
    } cases[] = {
        {"а", {"Абрикос"}},
        // Capital and small alike; "ё" apart from "е" though their keys sort together.
        {"е", {"Егерь", "ежевика"}},
        {"ё", {"Ёжик в тумане"}},
        {"я", {"Яблоко"}},
        // The original title is no Russian one.
        {"с", {"Солнце"}},
        {"щ", {}},
        {"m", {"Matrix"}},
        {"1", {"12 стульев"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitlesOf(letters.Starting(W(c.letter)[0])), c.titles) << c.letter;
    // The alphabet given above holds no digits, Latin letters or signs, so these three are the
    // others, although Starting also finds two of them by "1" and "m".
    EXPECT_EQ(TitlesOf(letters.Others()), (Titles {"12 стульев", "Matrix", "«Кин-дза-дза»"}));
}

TEST_F(TitleListsTest, TheSearchFindsEveryTitleHoldingTheTextInIndexOrder)
{
    const TitleTextIndex texts(titles_);
    // Letter case is ignored: "ЁЖ" finds "Ёжик" and "ATR" finds "Matrix". "осег" would be the end
    // of "Абрикос" joined to the start of "Егерь".
    const struct {
        std::string text;
        Titles titles;
    } cases[] = {
        {W("ЁЖ"), {"Ёжик в тумане"}},
        {W("ко"), {"Абрикос", "Яблоко"}},
        {"ATR", {"Matrix"}},
        // Signs and blanks count, unlike in the keys.
        {W("дза-"), {"«Кин-дза-дза»"}},
        {W("к в т"), {"Ёжик в тумане"}},
        // Titles of any kind.
        {W("олярис"), {"Солярис"}},
        // No match runs from one title into the next.
        {W("осег"), {}},
        {W("ко") + std::string(1, '\0'), {}},
        {"zz", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitlesOf(texts.FindAll(c.text)), c.titles) << U(c.text);
    // Every title holds the empty text, so all ten entries are returned.
    EXPECT_EQ(texts.FindAll("").size(), titles_.size());
}

TEST_F(TitleListsTest, TheSearchStopsAtTheFirstTitleFromAPlaceOn)
{
    const TitleTextIndex texts(titles_);
    const std::uint32_t apricot = EntryOf("Абрикос");
    const std::uint32_t apple = EntryOf("Яблоко");
    const auto count = static_cast<std::uint32_t>(titles_.size());
    // The starting place is searched too: from apricot the answer is apricot again, so a caller
    // moving on must pass the found entry plus one, which gives apple.
    const struct {
        std::uint32_t from;
        std::optional<std::uint32_t> found;
    } cases[] = {
        {0, apricot}, {apricot, apricot}, {apricot + 1, apple}, {apple + 1, std::nullopt}, {count, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts.FindNext(W("КО"), c.from), c.found) << c.from;
    // The empty text matches at the starting entry itself, but there must be an entry there; count
    // is one past the last.
    EXPECT_EQ(texts.FindNext("", count - 1), count - 1);
    EXPECT_EQ(texts.FindNext("", count), std::nullopt);
}

} // namespace
