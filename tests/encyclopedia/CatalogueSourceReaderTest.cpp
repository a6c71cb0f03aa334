/*
 * Parses small tab-separated sources from memory and checks the records they give. One test covers
 * the options and how names in them are resolved to numbers, the other the errors for malformed
 * input.
 */
#include "tools/catalogue/CatalogueSourceReader.h"

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::W;

TEST(CatalogueSourceReader, ReadsRecordsWithTheirOptions)
{
    // Covers a comment, an empty line and a line ending in \r\n. Countries may be given by name or
    // number, so СССР;2 becomes 1 and 2. In the plot, \s stands for a blank and \n for a line
    // break.
    const CatalogueSource source = CatalogueSourceReader::Parse(
        "# comment\n"
        "genre\t8\tДрама\r\n"
        "currency\tрубль\n"
        "\n"
        "person\tp\tИванов, Иван\tclassic\tborn=1901-02-03\tcountries=СССР;2\n"
        "film\tf\tyear=1960\tcolour=0\tgenres=Драма\tlength=90-95\tbudget=100:рубль\tboxoffice=7\tplot=\\s\\sa\\nb\n"
        "title\tf\tru\tФильм\n"
        "credit\tf\tdirector\tp\n");
    ASSERT_EQ(source.persons.size(), 1u);
    EXPECT_TRUE(source.persons[0].classic);
    EXPECT_EQ(source.persons[0].birth.day, 3);
    EXPECT_EQ(source.persons[0].countries, (std::vector<std::uint8_t>{1, 2}));
    ASSERT_EQ(source.films.size(), 1u);
    const auto& film = source.films[0];
    // Colour was given as 0 and sound not at all: a known no and an unknown are kept apart.
    EXPECT_EQ(film.colour, false);
    EXPECT_FALSE(film.sound.has_value());
    // Holds the position of the genre in the source, 0, and not its id 8.
    EXPECT_EQ(film.genres, std::vector<std::uint8_t>{0});
    EXPECT_EQ(film.longestLength, 95);
    // Currencies count from 1 in file order, and 0 means that none was named, as for the box
    // office below.
    EXPECT_EQ(film.budget.currency, 1);
    EXPECT_EQ(film.boxOffice.at(0).currency, 0);
    EXPECT_EQ(film.plot, "  a\nb");
    EXPECT_EQ(film.titles.at(0).text, W("Фильм"));
    EXPECT_EQ(film.directors, std::vector<std::uint32_t>{0});
}

TEST(CatalogueSourceReader, ErrorsNameTheirLine)
{
    // Each text breaks one record, for example by a second person under the same key, an
    // incomplete date or a title for a film that was never declared.
    const char* sources[] = {
        "frobnicate\tx\n",
        "person\tp\tA\nperson\tp\tB\n",
        "film\tf\ncredit\tf\tdirector\tnobody\n",
        "film\tf\ncredit\tf\tgrip\n",
        "person\tp\tA\tborn=1900-01\n",
        "film\tf\tcountries=Атлантида\n",
        "film\tf\tgenres=Драма\n",
        "title\tf\tru\tX\n",
    };
    for (const char* text : sources) {
        try {
            CatalogueSourceReader::Parse(text);
            // Reached only if the parser accepted the text. An exception of another type would
            // leave the loop and fail the test as well.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("line "), std::string::npos) << error.what();
        }
    }
}

} // namespace
