/*
 * Checks the reading of catalogue files, both the demo ones and files written for the test.
 * ReadTitle gives the title alone, while LoadInto adds a file's entries to lists that may already
 * hold those of other files. A malformed file makes both fail.
 */
#include "options/logic/ExchangeFileReading.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;
using Lines = std::vector<std::string>;

// The macro must be a string literal, because it is joined with the path at compile time.
const std::string kDemo = KADRUM_SOURCE_DIR "/data/Catalogues/";

TEST(ExchangeFileReadingTest, TheDemoFilesAreOfferedByTheirTitles)
{
    const ExchangeFileReading reading;
    const std::pair<const char*, const char*> files[] = {
        {"classics.kdc", "Классика мирового кино"}, {"soviet.kdc", "Любимое советское кино"}, {"hits.kdc", "Кассовые хиты"}};
    for (const auto& [name, title] : files)
        EXPECT_EQ(reading.ReadTitle(kDemo + name), W(title)) << name;
}

TEST(ExchangeFileReadingTest, FilesMergeIntoSortedListsTheFirstSpellingKeptAndABrokenOneLoadsNothing)
{
    const kd::test::TempFolder folder;
    const std::string louder = folder.Write("louder.kdc", W("<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n"
                                                           "<Catalogue><Title>Громче</Title><Directors>"
                                                           "<Director>КЭМЕРОН, ДЖЕЙМС</Director>"
                                                           "<Director>Абуладзе, Тенгиз</Director>"
                                                           "</Directors></Catalogue>\n")).string();
    // The root element is not closed. The title comes before the break, and still ReadTitle must
    // not return it.
    const std::string broken = folder.Write("broken.kdc", "<Catalogue><Title>x</Title>").string();
    const ExchangeFileReading reading;
    ExchangeFileSource::Lists lists;
    // The order of loading matters: hits.kdc comes first, so its "Кэмерон, Джеймс" stays and the
    // capitals in louder.kdc count as a duplicate.
    ASSERT_TRUE(reading.LoadInto(kDemo + "hits.kdc", lists));
    ASSERT_TRUE(reading.LoadInto(louder, lists));
    EXPECT_FALSE(reading.LoadInto(broken, lists));
    EXPECT_EQ(reading.ReadTitle(broken), std::nullopt);

    Lines directors;
    for (const std::string& line : lists.directors)
        directors.push_back(U(line));
    // Абуладзе was loaded last but stands first, so a merge keeps the list sorted and does not
    // just append.
    EXPECT_EQ(directors, (Lines {"Абуладзе, Тенгиз", "Кэмерон, Джеймс", "Лукас, Джордж", "Спилберг, Стивен"}));
    Lines films;
    for (const std::string& line : lists.movies)
        films.push_back(U(line));
    EXPECT_EQ(films, (Lines {"Назад в будущее [Земекис, Роберт]", "Титаник [Кэмерон, Джеймс]"}));
    EXPECT_EQ(lists.patterns, Lines {W("звёздные войны")});
}

} // namespace
