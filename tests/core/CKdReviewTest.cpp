/*
 * Exercises a review from its text to its stored bytes: credits are extracted from announcement
 * text, files are exported beside a page, and the result is written as XML or into an archive.
 * Files are held by pointer and may be shared between reviews, so the tests own them and loading
 * must restore one object for two references. Text literals are UTF-8 and pass through W to become
 * the program's single-byte text; U turns output back for comparison. Years are held as an offset
 * from 1800, with 0 for none. SampleReview supplies the filled-in review for the XML and archive
 * tests.
 */
#include "core/CKdReview.h"
#include "core/TitleAnalysis.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdFile.h"
#include "tests/core/FakeKernel.h"
#include "tests/core/RecordArchive.h"
#include "tests/platform/archive/GoldenBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::Bytes;
using kd::test::FakeKernel;
using kd::test::U;
using kd::test::W;
using Strings = std::vector<std::string>;
using Codes = std::vector<std::uint8_t>;

// The first title stands alone and the others follow in brackets, separated by slashes. The list
// accessors return references, so assigning through them changes the review directly.
TEST(CKdReviewTest, ListTextsAndScore)
{
    CKdReview review(nullptr, FakeKernel::PackId("ABCD"), "Site", true);
    EXPECT_EQ(review.GetFlags(), CKdReview::kAnnouncement);
    EXPECT_TRUE(review.HasSource(FakeKernel::PackId("ABCD")));
    EXPECT_FALSE(review.HasSource(FakeKernel::PackId("ABCE")));
    // A source alone is worth nothing; the score reaches 3 below, once Russian titles, an original
    // title and a year are present.
    EXPECT_EQ(review.GetScore(), 0);

    review.RussianTitles() = {"A"};
    EXPECT_EQ(review.GetRussianTitles(), "A");
    review.RussianTitles() = {"A", "B"};
    EXPECT_EQ(review.GetRussianTitles(), "A (B)");
    review.RussianTitles() = {"A", "B", "C"};
    EXPECT_EQ(review.GetRussianTitles(), "A (B / C)");
    review.OriginalTitles() = {"X"};
    review.SetYear(199);
    EXPECT_EQ(review.GetScore(), 3);

    review.RussianDirectors() = {"Doe, John", "Roe, Jane"};
    // Directors are joined with a comma, which each name also contains, so this text cannot be
    // split back into names. Sources are joined with a slash instead.
    EXPECT_EQ(review.GetDirectors(), "Doe, John, Roe, Jane");
    review.SourceNames().push_back("Other");
    EXPECT_EQ(review.GetSourceNames(), "Site / Other");
}

// One row for the tests of ExtractCredits. Directors are expected surname first, countries as
// codes, and the year less 1800, so 1999 is written as 199.
struct CreditsCase {
    const char* text;
    Strings directors;
    Codes countries;
    int year; // as stored, 0 none
};

// The marker is found in either case, with either spelling of its vowel, and in the singular or
// plural. Names are split at commas and at the Russian "and", a part in brackets is dropped, and
// first name and surname change places.
TEST(CKdReviewTest, ExtractsDirectorsFromAnAnnouncement)
{
    const CreditsCase cases[] = {
        {"РЕЖИССЁР: Иван Петров и Пётр Сидоров.\nВ ролях: Анна", {"Петров, Иван", "Сидоров, Пётр"}, {}, 0},
        {"Режиссеры: Иван (Ваня) Петров, Пётр Сидоров", {"Петров, Иван", "Сидоров, Пётр"}, {}, 0},
        // The cast list ends the directors on their line ...
        {"Режиссер: Иван Петров в ролях: Анна Ким", {"Петров, Иван"}, {}, 0},
        // ... and one that comes before the marker leaves none.
        {"В ролях: Анна.\nРежиссёр: Иван Петров", {}, {}, 0},
    };
    for (const CreditsCase& c : cases) {
        CKdReview review;
        // An old entry shows whether the list is replaced: once a marker is found it must go, even
        // when no name follows, as in the last row.
        review.RussianDirectors() = {"Old, Name"};
        review.ExtractCredits(W(c.text));
        Strings expected;
        // The names in the table are UTF-8 too and need the same conversion as the input before
        // they can be compared.
        for (const std::string& name : c.directors)
            expected.push_back(W(name));
        EXPECT_EQ(review.RussianDirectors(), expected) << c.text;
    }

    // Without a marker the directors already known must be kept, unlike the case of a marker that
    // yields no names.
    CKdReview untouched;
    untouched.RussianDirectors() = {"Old, Name"};
    untouched.ExtractCredits(W("Постановка: Иван Петров"));
    EXPECT_EQ(untouched.RussianDirectors(), Strings{"Old, Name"});
}

// A line is cut at commas, and its pieces must give a year and a country list, with at most one
// piece that is neither. In the first row "Драма" has no year, so the second line is used: its two
// countries become 6 and 4, and 1999 becomes 199. A long dash separates countries as well as a
// hyphen does.
TEST(CKdReviewTest, ExtractsYearAndCountriesFromTheFirstLineThatHasBoth)
{
    const CreditsCase cases[] = {
        {"Драма\nСША-Франция, 1999 г.\nдалее", {}, {6, 4}, 199},
        {"франция—италия,1975г", {}, {4, 5}, 175},
        {"сша, 2001, цветной", {}, {6}, 201},                 // one unparsable piece is allowed
        {"1999, 2000\nсша, 1990, цветной, широкий", {}, {}, 0}, // no country; two unknown words
        {"сша, 1800", {}, {}, 0},                             // 1800 is not a year
        {"сша, 2054", {}, {6}, 254},
        {"Италия, 1960,", {}, {5}, 160},                      // the empty rest is not a piece
    };
    for (const CreditsCase& c : cases) {
        // A new review for each row, so a row that finds nothing is compared with the empty
        // defaults and not with an earlier result.
        CKdReview review;
        review.ExtractCredits(W(c.text));
        EXPECT_EQ(review.Countries(), c.countries) << c.text;
        EXPECT_EQ(review.GetYear(), c.year) << c.text;
    }
}

// The parser gives the full year, 1999, and not the stored offset. It accepts leading space and
// the Russian abbreviation for "year" in either case, with or without a full stop, but not the
// abbreviation alone. The offset has to fit a byte and 2055 is refused, so 2054, stored as 254, is
// the last year.
TEST(CKdReviewTest, CreditPieces)
{
    int year = 0;
    EXPECT_TRUE(ParseProductionYear(W(" 1999 г."), year));
    EXPECT_EQ(year, 1999);
    EXPECT_TRUE(ParseProductionYear(W("1999 Г"), year));
    EXPECT_FALSE(ParseProductionYear(W("г"), year));
    EXPECT_FALSE(ParseProductionYear("2055", year));

    Codes codes;
    EXPECT_TRUE(CKdReview::ParseCountryList(W("сша"), codes));
    EXPECT_EQ(codes, Codes{6});
    // One unknown country spoils the whole list. The codes are emptied as well, so the 6 from the
    // call before must not remain.
    EXPECT_FALSE(CKdReview::ParseCountryList(W("сша-марс"), codes));
    EXPECT_TRUE(codes.empty());
    // The empty piece after a hyphen is an error here, whereas an empty piece after the last comma
    // of a credits line is ignored.
    EXPECT_FALSE(CKdReview::ParseCountryList(W("сша-"), codes));
}

// Genres are added to those already present, while directors are replaced. Code 10 is set
// beforehand, so the comedy word must not add it again; the crime genre, 6, goes to the end of the
// list.
TEST(CKdReviewTest, ExtractsGenresByNameOrStem)
{
    CKdReview review;
    review.Genres() = {10};
    review.ExtractCredits(W("Смешная КОМЕДИЯ, почти детектив"));
    // Comedy kept once, crime added.
    EXPECT_EQ(review.Genres(), (Codes{10, 6}));
}

// The plot becomes one line: outer spaces are trimmed, and a line break or a paragraph tag in
// either case turns into a backslash followed by the letter n. The space before the first tag
// stays, which is why one precedes the second mark. With no files the plot is empty.
TEST(CKdReviewTest, PlotOfTheFirstFile)
{
    CKdReview review;
    EXPECT_EQ(review.GetPlot(), "");
    CKdFile text("t");
    text.SetText(" Line one.\nLine <p>two<P>three ");
    review.Files().push_back(&text);
    EXPECT_EQ(review.GetPlot(), "Line one.\\nLine \\ntwo\\nthree");
}

TEST(CKdReviewTest, ExportsPicturesBesideThePage)
{
    const kd::test::TempFolder folder;
    CKdFile page("p");
    // The literals are split after \x07 because a hex escape takes in every hex digit that
    // follows, and the digits of 001 would become part of it. ExportFiles puts the base path in
    // place of the 07 byte, so the page then names the exported files.
    page.SetText("<img src=\"\x07" "001.gif\"><img src=\"\x07" "002.jpg\">");
    CKdFile gif("g");
    ASSERT_TRUE(gif.LoadFromDisk(folder.Write("in.gif", "GIF"), "gif"));
    CKdFile jpg("j");
    ASSERT_TRUE(jpg.LoadFromDisk(folder.Write("in.jpg", "JPG"), "jpg"));
    CKdFile hostile("h");
    ASSERT_TRUE(hostile.LoadFromDisk(folder.Write("in.x", "X"), "/../../escape"));

    CKdReview review;
    // The order matters: the page comes first, and a picture's place in the list gives its number,
    // so the gif at index 1 becomes 001 and the jpg at index 2 becomes 002.
    review.Files() = {&page, &gif, &jpg, &hostile};
    const std::string base = (folder.Path() / "ext001").string();
    const auto exported = review.ExportFiles(base);
    // The file with the odd type is passed over without making the whole export fail.
    ASSERT_TRUE(exported.has_value());
    EXPECT_EQ(*exported, "<img src=\"" + base + "001.gif\"><img src=\"" + base + "002.jpg\">");
    EXPECT_EQ(kd::test::ReadText(base + "001.gif"), "GIF");
    EXPECT_EQ(kd::test::ReadText(base + "002.jpg"), "JPG");
    // A type that is not a plain extension is never made into a path.
    EXPECT_TRUE(hostile.GetCopies().empty());
    EXPECT_EQ(review.GetFlags() & CKdReview::kFilesExported, CKdReview::kFilesExported);

    // Deleting removes the copies and also clears the exported flag, so the flag again agrees with
    // what is on disk.
    EXPECT_TRUE(review.DeleteExportedFiles());
    EXPECT_FALSE(std::filesystem::exists(base + "001.gif"));
    EXPECT_FALSE(std::filesystem::exists(base + "002.jpg"));
    EXPECT_EQ(review.GetFlags() & CKdReview::kFilesExported, 0);
}

// Someone who can write the cache folder plants links at the names the next
// export will use: the export replaces them, writing nothing through them.
TEST(CKdReviewTest, AnExportReplacesLinksPlantedAtItsNames)
{
    const kd::test::TempFolder folder;
    const std::filesystem::path victim = folder.Write("victim", "precious");
    CKdFile page("p");
    page.SetText("<img src=\"\x07" "001.gif\">");
    CKdFile gif("g");
    ASSERT_TRUE(gif.LoadFromDisk(folder.Write("in.gif", "GIF"), "gif"));
    CKdReview review;
    review.Files() = {&page, &gif};
    const std::string base = (folder.Path() / "ext001").string();
    // The link stands at base plus 001.gif, exactly the name that the picture at index 1 will get.
    std::filesystem::create_symlink(victim, base + "001.gif");

    ASSERT_TRUE(review.ExportFiles(base).has_value());
    // Needed beside the content check below, since reading through a link that was still there
    // would show "GIF" as well.
    EXPECT_FALSE(std::filesystem::is_symlink(base + "001.gif"));
    EXPECT_EQ(kd::test::ReadText(base + "001.gif"), "GIF");
    EXPECT_EQ(kd::test::ReadText(victim), "precious");
    EXPECT_TRUE(review.DeleteExportedFiles());
    EXPECT_FALSE(std::filesystem::exists(base + "001.gif"));
    // Deleting the export must remove the new file and leave the former target of the link alone.
    EXPECT_EQ(kd::test::ReadText(victim), "precious");
}

// Tags are removed before texts are compared, so the bold word equals the plain one.
TEST(CKdReviewTest, SameTextAndTextSearch)
{
    CKdFile first("a");
    first.SetText(W("<b>Фильм</b> о любви"));
    CKdFile second("b");
    second.SetText("picture");
    CKdReview review;
    review.Files() = {&first};
    EXPECT_TRUE(review.HasSameText(W("Фильм о любви")));
    EXPECT_TRUE(review.FindText(W("любви"), true));
    review.Files().push_back(&second);
    EXPECT_FALSE(review.HasSameText(W("Фильм о любви"))); // only a single-file review can be the same text
    // The word is in the second file, so the search must go past the first one.
    EXPECT_TRUE(review.FindText("pict", false));
}

// The expert's XML has line breaks and its own indent of two spaces. GetXml must shift each line
// when it nests the block, as the expected texts below show.
FakeKernel KernelWithExpert()
{
    FakeKernel kernel;
    kernel.AddExpert("ABCD", "Site", "<Expert Id=\"ABCD\">\n  <Title>Site</Title>\n</Expert>");
    return kernel;
}

// The review keeps the address of the file passed in, so the caller must declare that file first
// and let it outlive the result.
std::unique_ptr<CKdReview> SampleReview(CKdFile& text)
{
    auto sample = std::make_unique<CKdReview>(nullptr, FakeKernel::PackId("ABCD"), "Site", false);
    CKdReview& review = *sample;
    // An identifier the kernel cannot resolve is left out of the XML but must survive storing and
    // loading.
    review.SourceIds().push_back(FakeKernel::PackId("ZZZZ")); // unknown to the kernel
    review.SetYear(199);
    review.SetSeries(2);
    review.RussianTitles() = {W("Фильм")};
    review.OriginalTitles() = {"Film & co"};
    review.RussianDirectors() = {W("Петров, Иван"), W("Ким, Анна")};
    // One native name for two Russian ones: the lists are paired by position, so the second
    // director gets no Native element.
    review.NativeDirectors() = {"Petrov, Ivan"};
    review.Countries() = {2};
    review.Genres() = {10};
    text.SetText("A <plot>");
    review.Files() = {&text};
    return sample;
}

// In the full form the year is written as 199 + 1800 = 1999, titles are put in capitals, and & and
// angle brackets are escaped. The short form keeps just the announcement mark, the plot and the
// experts. It holds nothing but ASCII here, so it is compared without U.
TEST(CKdReviewTest, FullAndShortXml)
{
    const FakeKernel kernel = KernelWithExpert();
    CKdFile text("t");
    const auto sample = SampleReview(text);
    const CKdReview& review = *sample;
    EXPECT_EQ(U(review.GetXml(kernel, false)),
              "<Review Announce=\"0\" Year=\"1999\" Serie=\"2\">\n"
              "  <Plot>A &lt;plot&gt;</Plot>\n"
              "  <Translations>\n"
              "    <Translation Russian=\"1\">ФИЛЬМ</Translation>\n"
              "    <Translation Russian=\"0\">FILM &amp; CO</Translation>\n"
              "  </Translations>\n"
              "  <Credits>\n"
              "    <Director>\n"
              "      <Russian>Петров, Иван</Russian>\n"
              "      <Native>Petrov, Ivan</Native>\n"
              "    </Director>\n"
              "    <Director>\n"
              "      <Russian>Ким, Анна</Russian>\n"
              "    </Director>\n"
              "  </Credits>\n"
              "  <States>\n"
              "    <State Id=\"2\">Россия</State>\n"
              "  </States>\n"
              "  <Genres>\n"
              "    <Genre Id=\"10\">Комедия</Genre>\n"
              "  </Genres>\n"
              "  <Experts>\n"
              "    <Expert Id=\"ABCD\">\n"
              "      <Title>Site</Title>\n"
              "    </Expert>\n"
              "  </Experts>\n"
              "</Review>");
    EXPECT_EQ(review.GetXml(kernel, true), "<Review Announce=\"0\">\n"
                                           "  <Plot>A &lt;plot&gt;</Plot>\n"
                                           "  <Experts>\n"
                                           "    <Expert Id=\"ABCD\">\n"
                                           "      <Title>Site</Title>\n"
                                           "    </Expert>\n"
                                           "  </Experts>\n"
                                           "</Review>");
}

// Both reviews point at the same file, which must be stored once and come back as a single object.
TEST(CKdReviewTest, RoundTripSharesFilesAndCountsThem)
{
    CKdFile text("t");
    const auto sample = SampleReview(text);
    CKdReview& first = *sample;
    CKdReview second(nullptr, FakeKernel::PackId("NTV1"), "Other", true);
    second.Files() = {&text};
    const kd::test::TempFolder folder;
    ASSERT_TRUE(first.ExportFiles((folder.Path() / "x").string()).has_value()); // sets flag 0x02

    const Bytes bytes = kd::test::StoreObjects(&first, &second);
    kd::Archive archive = kd::Archive::ForLoading(bytes, kd::test::StoredRegistry());
    // Objects come out in the order they were stored, and Adopt hands their ownership to the test.
    const auto loadedFirst = archive.Adopt(archive.ReadObject<CKdReview>());
    const auto loadedSecond = archive.Adopt(archive.ReadObject<CKdReview>());
    ASSERT_EQ(loadedFirst->Files().size(), 1u);
    ASSERT_EQ(loadedSecond->Files(), loadedFirst->Files()); // one file, referred to twice
    // Adopted through one review only, because the other holds the same pointer and a second owner
    // would delete the file twice.
    const auto file = archive.Adopt(loadedFirst->Files()[0]);
    archive.CheckAllAdopted();
    EXPECT_EQ(archive.BytesLeft(), 0u);

    // One reference for each of the two loaded reviews.
    EXPECT_EQ(file->GetReferences(), 2);
    EXPECT_EQ(file->GetText(), "A <plot>");
    EXPECT_EQ(loadedFirst->GetFlags(), 0); // the export flag does not survive
    // The announcement flag is kept, unlike the export flag, which describes copies on disk and
    // not the review.
    EXPECT_EQ(loadedSecond->GetFlags(), CKdReview::kAnnouncement);
    EXPECT_EQ(loadedFirst->GetFilm(), nullptr);
    EXPECT_EQ(loadedFirst->GetYear(), 199);
    EXPECT_EQ(loadedFirst->GetSeries(), 2);
    EXPECT_EQ(loadedFirst->RussianTitles(), first.RussianTitles());
    EXPECT_EQ(loadedFirst->OriginalTitles(), first.OriginalTitles());
    EXPECT_EQ(loadedFirst->RussianDirectors(), first.RussianDirectors());
    EXPECT_EQ(loadedFirst->NativeDirectors(), first.NativeDirectors());
    EXPECT_EQ(loadedFirst->Countries(), first.Countries());
    EXPECT_EQ(loadedFirst->Genres(), first.Genres());
    EXPECT_EQ(loadedFirst->SourceNames(), first.SourceNames());
    EXPECT_EQ(loadedFirst->SourceIds(), first.SourceIds());
}

// Pins the exact bytes, since a changed order or width would make existing archives unreadable.
// After the class mark, schema 1 and the name with its length 9 come the year (C7 is 199), the
// series low byte first and the flags. Four empty title and director lists follow, then countries,
// genres, files, source names and source identifiers, each with a two-byte count. In the second
// sample the file count is 1 but its entry is the null object tag, 0000, which loading must
// refuse.
TEST(CKdReviewTest, StoredLayout)
{
    CKdReview review(nullptr, 0x41424344, "S", true);
    review.SetYear(199);
    review.SetSeries(0x0102);
    review.Countries() = {6};
    EXPECT_EQ(kd::test::StoreObjects(&review),
              kd::test::Hex("FFFF 0100 0900 'CKdReview' | C7 0201 01 | 0000 0000 0000 0000 | 0100 06 0000 |"
                            " 0000 | 0100 01 'S' | 0100 44434241"));
    // A file list with an empty entry is damaged.
    EXPECT_THROW(
        {
            const Bytes bytes = kd::test::Hex("FFFF 0100 0900 'CKdReview' | C7 0201 01 | 0000 0000 0000 0000 |"
                                              " 0000 0000 | 0100 0000 | 0000 | 0000");
            kd::Archive archive = kd::Archive::ForLoading(bytes, kd::test::StoredRegistry());
            archive.ReadObject<CKdReview>();
        },
        kd::ArchiveException);
}

} // namespace
