/*
 * Checks the XML exchange file of the automatic selection lists: the exact text written, which
 * sections are written, reading back, refusal of bad input and failed saves. Text and Save are
 * static and take the lines with flags for the chosen lists; reading goes through an object whose
 * Load or LoadBytes fills Lines, Present, Title and Error. Several tests load twice into one
 * object, because a second load must replace what the first one left. The input comes from fixture
 * files, from text just written, or from small files made in a temporary folder.
 */
#include "core/AutoSelectExchangeFile.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;
using kd::test::Ws;

const std::filesystem::path kFixtures = std::filesystem::path(KADRUM_FIXTURES_DIR) / "kdc";

// The lines cover the cases the writer has to tell apart: characters XML must escape, a film
// without directors, one with a single director and one with two parted by a semicolon. Other
// tests compare against these same lines after a round trip, so a change here also changes the
// expected text below.
AutoSelectLines SampleLines()
{
    AutoSelectLines lines;
    lines.directors = Ws({"Тарковский, Андрей", "Рязанов & \"Брагинский\""});
    lines.movies = Ws({"Солярис [Тарковский, Андрей]", "<Сталкер>", "Ирония судьбы [Рязанов, Эльдар; Брагинский]"});
    lines.patterns = Ws({"НОВОСТИ"});
    return lines;
}

TEST(AutoSelectExchangeFileTest, WritesOneElementALineWithFilmDirectorsIndentedByEight)
{
    // The comparison is byte for byte, so line ends, indents and the declared encoding all count.
    // A film line is split on the way out: "Солярис [Тарковский, Андрей]" becomes a Translation
    // and a Director, and the brackets and semicolons of the line form do not reach the file.
    const std::string expected = W("<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\r\n"
                                   "<Catalogue xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                   "xsi:noNamespaceSchemaLocation=\"catalogue.xsd\">\r\n"
                                   "  <Title>Параметры автоматического выбора</Title>\r\n"
                                   "  <Directors>\r\n"
                                   "    <Director>Тарковский, Андрей</Director>\r\n"
                                   "    <Director>Рязанов &amp; &quot;Брагинский&quot;</Director>\r\n"
                                   "  </Directors>\r\n"
                                   "  <Movies>\r\n"
                                   "    <Movie>\r\n"
                                   "      <Translation>Солярис</Translation>\r\n"
                                   "        <Director>Тарковский, Андрей</Director>\r\n"
                                   "    </Movie>\r\n"
                                   "    <Movie>\r\n"
                                   "      <Translation>&lt;Сталкер&gt;</Translation>\r\n"
                                   "    </Movie>\r\n"
                                   "    <Movie>\r\n"
                                   "      <Translation>Ирония судьбы</Translation>\r\n"
                                   "        <Director>Рязанов, Эльдар</Director>\r\n"
                                   "        <Director>Брагинский</Director>\r\n"
                                   "    </Movie>\r\n"
                                   "  </Movies>\r\n"
                                   "  <Patterns>\r\n"
                                   "    <Pattern>НОВОСТИ</Pattern>\r\n"
                                   "  </Patterns>\r\n"
                                   "</Catalogue>\r\n");
    EXPECT_EQ(AutoSelectExchangeFile::Text(SampleLines(), {true, true, true}), expected);
}

TEST(AutoSelectExchangeFileTest, WritesOnlyTheChosenListsThatAreNotEmpty)
{
    // The middle flag stands for the films. In the third case all three lists are chosen but the
    // films are cleared, so only the other two are written; in the last one nothing is chosen, and
    // the text must still load as a file with a title and no sections.
    struct Case {
        AutoSelectLines::Kinds chosen;
        bool emptyMovies;
        AutoSelectLines::Kinds written;
    };
    const Case cases[] = {
        {{false, false, true}, false, {false, false, true}},
        {{true, false, false}, false, {true, false, false}},
        {{true, true, true}, true, {true, false, true}},
        {{false, false, false}, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        AutoSelectLines lines = SampleLines();
        if (c.emptyMovies)
            lines.movies.clear();
        const std::string text = AutoSelectExchangeFile::Text(lines, c.chosen);
        AutoSelectExchangeFile file;
        // Reading the text back shows the sections as an importer would see them.
        ASSERT_TRUE(file.LoadBytes(text));
        EXPECT_EQ(file.Present(), c.written) << text;
        EXPECT_EQ(file.Title(), AutoSelectExchangeFile::ExportTitle());
        // Looks at the text itself as well: not even an empty Movies element may be left for a
        // list that is skipped, since an empty section would read back as present.
        EXPECT_EQ(text.find("<Movies>") != std::string::npos, c.written.movies) << text;
    }
}

TEST(AutoSelectExchangeFileTest, SavedFileReadsBackTheSameLines)
{
    const kd::test::TempFolder folder;
    // The name is in Cyrillic, so saving and loading must both cope with a path outside ASCII.
    const std::filesystem::path saved = folder.Path() / "Каталог.kdc";
    std::string error;
    ASSERT_TRUE(AutoSelectExchangeFile::Save(saved, SampleLines(), {true, true, true}, error)) << error;
    AutoSelectExchangeFile file;
    ASSERT_TRUE(file.Load(saved)) << file.Error();
    // Equality of the whole set covers the splitting of a film line on writing and its joining on
    // reading, as well as escaping.
    EXPECT_EQ(file.Lines(), SampleLines());
    EXPECT_EQ(file.Present(), (AutoSelectLines::Kinds {true, true, true}));

    // The fixture's lists read, written and read again stay the same.
    AutoSelectExchangeFile sample;
    ASSERT_TRUE(sample.Load(kFixtures / "lists.kdc")) << sample.Error();
    // Saves over the file written above, so replacing an existing file is covered too.
    ASSERT_TRUE(AutoSelectExchangeFile::Save(saved, sample.Lines(), {true, true, true}, error)) << error;
    ASSERT_TRUE(file.Load(saved));
    EXPECT_EQ(file.Lines(), sample.Lines());
}

TEST(AutoSelectExchangeFileTest, ReadsNamesAsWrittenSkipsBlanksAndGivesALinePerTitle)
{
    AutoSelectExchangeFile file;
    ASSERT_TRUE(file.Load(kFixtures / "lists.kdc")) << file.Error();
    EXPECT_EQ(file.Title(), W("Фильмы для вечера"));
    EXPECT_EQ(file.Present(), (AutoSelectLines::Kinds {true, true, true}));
    EXPECT_EQ(file.Lines().directors, Ws({"Тарковский, Андрей", "Рязанов & Брагинский", "Данелия, Георгий"}));
    // Two of the expected lines differ in the title and share the director "Рязанов, Эльдар": a
    // film with two titles gives a line for each, with its directors repeated.
    EXPECT_EQ(file.Lines().movies, Ws({"Солярис [Тарковский, Андрей]", "Ирония судьбы [Рязанов, Эльдар]",
                                       "Ирония судьбы, или С лёгким паром! [Рязанов, Эльдар]",
                                       "\"Кин-дза-дза!\" <1986> [Данелия, Георгий; Габриадзе, Резо]", "Сталкер"}));
    EXPECT_EQ(file.Lines().patterns, Ws({"НОВОСТИ", "*футбол*"}));

    // An empty section is present; another encoding is read as declared.
    ASSERT_TRUE(file.Load(kFixtures / "sections.kdc")) << file.Error();
    // Present and Lines answer different questions: the directors' flag is set although their list
    // is empty, while the films have no section at all. The title is empty here, which also shows
    // that the one from the first load is gone.
    EXPECT_EQ(file.Present(), (AutoSelectLines::Kinds {true, false, true}));
    EXPECT_TRUE(file.Lines().directors.empty());
    EXPECT_EQ(file.Lines().patterns, Ws({"Ёлки"}));
    EXPECT_EQ(file.Title(), "");
}

TEST(AutoSelectExchangeFileTest, RefusesWhatIsNotAWellFormedFileAndOffersNothingWithoutTheRoot)
{
    // The loads flag separates two outcomes. A file that cannot be read or parsed fails with an
    // error text; well-formed XML under another root loads without an error but offers no lists.
    // Element names are case-sensitive, so "catalogue" counts as another root.
    struct Case {
        const char* what;
        std::filesystem::path file;
        bool loads;
    };
    const kd::test::TempFolder folder;
    const Case cases[] = {
        {"not well formed", kFixtures / "malformed.kdc", false},
        {"declared entities", kFixtures / "entity.kdc", false},
        {"missing", folder.Path() / "missing.kdc", false},
        {"empty", folder.Write("empty.kdc", ""), false},
        {"another root",
         folder.Write("other.kdc", "<Settings><Directors><Director>A</Director></Directors></Settings>"), true},
        {"names in another case",
         folder.Write("case.kdc", "<catalogue><Directors><Director>A</Director></Directors></catalogue>"), true},
    };
    for (const Case& c : cases) {
        AutoSelectExchangeFile file;
        // A good file is loaded first, so the object holds lines, flags and a title; without this
        // the checks for emptiness below would pass even if a load left old data in place.
        ASSERT_TRUE(file.Load(kFixtures / "lists.kdc"));
        EXPECT_EQ(file.Load(c.file), c.loads) << c.what;
        // The error text is empty exactly when the load succeeds.
        EXPECT_EQ(file.Error().empty(), c.loads) << c.what;
        EXPECT_EQ(file.Present(), AutoSelectLines::Kinds {}) << c.what;
        EXPECT_EQ(file.Lines(), AutoSelectLines {}) << c.what;
        EXPECT_EQ(file.Title(), "") << c.what;
    }
}

// The first save fails because its folder does not exist, the second because the folder cannot be
// written to.
TEST(AutoSelectExchangeFileTest, AFailedSaveGivesTheSystemsReasonAndKeepsTheOldFile)
{
    const kd::test::TempFolder folder;
    std::string error;
    EXPECT_FALSE(AutoSelectExchangeFile::Save(folder.Path() / "missing" / "lists.kdc", SampleLines(),
                                              {true, true, true}, error));
    EXPECT_EQ(kd::test::U(error), "нет такого файла или папки") << "the reason in the user's words";

    const std::filesystem::path old = folder.Write("old.kdc", "old");
    // Without write permission on the folder no file can be created, renamed or removed in it,
    // though the old file itself can still be read.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    error.clear();
    const bool saved = AutoSelectExchangeFile::Save(old, SampleLines(), {true, true, true}, error);
    // Restored before the checks, so that the temporary folder can be emptied and removed whatever
    // they find.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    // A user with full rights, such as root, is not held back by the permission bits and the save
    // succeeds; the reason and the old content are checked only when it was refused.
    if (!saved) {
        EXPECT_EQ(kd::test::U(error), "доступ запрещён");
        EXPECT_EQ(kd::test::ReadText(old), "old");
    }
}

} // namespace
