/*
 * Checks how database settings and category selections are written as a Database element and read
 * back from one. The fixture supplies channels 1 to 12 and two categories; a test fills a CKdBase,
 * takes text from GetXml or from a literal, and passes it through Load. With apply false the text
 * is only checked, with apply true its values are taken. Selection lives in the fixture's
 * categories and not in the database, so a test that reuses them has to set them again before it
 * compares.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "platform/xml/XmlDocument.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/core/FakeKernel.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

class CKdBaseXmlTest : public ::testing::Test {
protected:
    CKdBaseXmlTest()
    {
        // Ids stop at 12, which makes 13 the first channel id that the kernel does not know.
        for (std::uint16_t id = 1; id <= 12; ++id)
            kernel_.AddChannel(id, "K" + std::to_string(id));
        categories_.push_back(std::make_unique<CKdCategory>(1, W("Кино"), W("Художественные фильмы"), "", ""));
        // The ampersand in this title makes the writer's escaping visible in the exported Category
        // element.
        categories_.push_back(std::make_unique<CKdCategory>(2, W("Кино & сериалы"), W("Сериалы"), "", ""));
    }

    // Loads the element text into the database; false when refused.
    bool Load(CKdBase& base, const std::string& text, bool apply)
    {
        kd::XmlDocument document;
        // A parse failure is reported here on its own, so a false return without it means that the
        // database refused well-formed text.
        EXPECT_TRUE(document.LoadText(text)) << document.Error();
        return base.LoadXml(document.Root(), kernel_, categories_, apply);
    }

    // What an element can show of the database and the categories.
    std::string State(const CKdBase& base) const
    {
        // The raw flags are added because the element leaves some bits out, and a change in those
        // would otherwise go unnoticed.
        return base.GetXml(categories_) + "|" + std::to_string(base.GetAutoSelectFlags());
    }

    kd::test::FakeKernel kernel_;
    std::vector<std::unique_ptr<CKdCategory>> categories_;
};

TEST_F(CKdBaseXmlTest, DefaultsWriteEveryYearAndRegionAndTheListsInOrder)
{
    CKdBase base;
    categories_[1]->SetSelected(true);
    base.Festivals().push_back(7);
    auto movie = std::make_unique<CKdAusMovie>();
    movie->SetTitle(W("Солярис"));
    // The text is taken before the move below, after which movie is null.
    const std::string movieXml = movie->GetXml();
    base.MovieIdx().Add(std::move(movie));
    base.DirectorIdx().Add(std::make_unique<CKdAusDirector>(W("Тарковский, Андрей")));
    base.Keywords().push_back(W("космос & звёзды"));
    base.Patterns().push_back(W("сталкер"));

    std::string indentedMovie = movieXml;
    // Each newline grows to five characters, the newline and four blanks. The search resumes at +
    // 5: a newline at 10 fills 10 to 14 and the next search starts at 15, so the inserted newline
    // is never found again.
    for (std::size_t at = indentedMovie.find('\n'); at != std::string::npos; at = indentedMovie.find('\n', at + 5))
        indentedMovie.replace(at, 1, "\n    ");
    const std::string expected =
        "<Database AutoCleanArchive=\"1\" ArchiveSize=\"4\">\n"
        "  <AutoSelect Hits=\"1\" Voted=\"1\" Classical=\"1\" Silent=\"1\" BlackWhite=\"1\" Years=\"XXXXX\">\n"
        "    <Region Name=\"USSR\"/>\n"
        "    <Region Name=\"exUSSR\"/>\n"
        "    <Region Name=\"North America\"/>\n"
        "    <Region Name=\"South America\"/>\n"
        "    <Region Name=\"Africa\"/>\n"
        "    <Region Name=\"Asia\"/>\n"
        "    <Region Name=\"East Europe\"/>\n"
        "    <Region Name=\"West Europe\"/>\n"
        "  </AutoSelect>\n"
        "  <Categories>\n" +
        W("    <Category ID=\"2\">Кино &amp; сериалы</Category>\n") +
        "  </Categories>\n"
        "  <Festivals Nominations=\"1\" AllWorks=\"1\">\n"
        "    <Festival ID=\"7\"/>\n"
        "  </Festivals>\n"
        "  <Movies IgnoreRestrictions=\"0\">\n"
        "    " + indentedMovie + "\n"
        "  </Movies>\n"
        "  <Directors IgnoreRestrictions=\"0\">\n" +
        W("    <Director>Тарковский, Андрей</Director>\n") +
        "  </Directors>\n"
        "  <Keywords>\n" +
        W("    <Keyword>космос &amp; звёзды</Keyword>\n") +
        "  </Keywords>\n"
        "  <Patterns>\n" +
        W("    <Pattern>сталкер</Pattern>\n") +
        "  </Patterns>\n"
        "</Database>";
    EXPECT_EQ(kd::test::U(base.GetXml(categories_)), kd::test::U(expected));
}

TEST_F(CKdBaseXmlTest, ExportedElementImportsToTheSameSettings)
{
    struct Case {
        const char* name;
        std::uint32_t flags;
        bool lists;
    };
    // 0x300003 is every criterion switched off.
    for (const Case c : {Case{"defaults", CKdBase::kDefaultAutoSelectFlags, true}, Case{"all off", 0x300003, true},
                         Case{"all off, no lists", 0x300003, false}, Case{"mixed", 0x00A55A50, true}}) {
        SCOPED_TRACE(c.name);
        CKdBase source;
        kd::test::GeneratedShape shape;
        shape.days = 1;
        shape.perDay = 2;
        shape.firstDay = kd::test::DayOf(2024, 3, 13);
        GenerateDatabase(source, shape);
        if (!c.lists) {
            // With these lists empty their option bits are not exported, which is why the check of
            // the bits outside the criteria is skipped for this case.
            source.MovieIdx().Clear();
            source.DirectorIdx().Clear();
            source.Festivals().clear();
        }
        source.SetAutoSelectFlags(c.flags);
        // Size 0 and no cleaning differ from the defaults of 4 and 1, so a setting lost on the way
        // would show in the comparison.
        source.SetArchiveSize(0);
        source.SetAutoCleanArchive(false);
        source.Keywords().push_back(W("A & B"));
        categories_[0]->SetSelected(true);
        const std::string exported = source.GetXml(categories_);

        CKdBase target;
        // The selection is turned round before the import. The final comparison can then succeed
        // only if the import selects category 1 and also deselects category 2.
        categories_[0]->SetSelected(false);
        categories_[1]->SetSelected(true);
        // The checking pass runs first to show that the exporter's own text is accepted; only the
        // second pass fills the target.
        ASSERT_TRUE(Load(target, exported, false));
        ASSERT_TRUE(Load(target, exported, true));
        EXPECT_EQ(target.GetXml(categories_), exported);
        // Bits outside the criteria and the bits of empty lists do not travel.
        const std::uint32_t criteria = 0x000FFFFC;
        // For the mixed case 0x00A55A50 both sides are 0x00055A50 here.
        EXPECT_EQ(target.GetAutoSelectFlags() & criteria, c.flags & criteria);
        if (c.lists) {
            // Only the four list option bits can return. The mixed case yields 0x00200000: bit 21
            // survives and bit 23 is dropped.
            EXPECT_EQ(target.GetAutoSelectFlags() & ~criteria, c.flags & 0x300003);
        }
        EXPECT_EQ(target.Keywords().back(), W("A & B"));
        EXPECT_EQ(target.Locales().size(), 10u);
    }
}

TEST_F(CKdBaseXmlTest, RefusedElementsChangeNothingWhenChecked)
{
    // Each entry breaks one rule: a size that is no number, four year marks instead of five, a
    // region name outside the eight known ones, category 256 whose low byte is 0, category 9 which
    // does not exist, a festival id one past 16 bits, and two channels the kernel lacks.
    const char* const refused[] = {
        "<Database ArchiveSize=\"abc\"/>",
        "<Database><AutoSelect Years=\"XXXX\"/></Database>",
        "<Database><AutoSelect Years=\"XXXXX\"><Region Name=\"Europe\"/></AutoSelect></Database>",
        "<Database><Categories><Category ID=\"256\"/></Categories></Database>",
        "<Database><Categories><Category ID=\"9\"/></Categories></Database>",
        "<Database><Festivals><Festival ID=\"65536\"/></Festivals></Database>",
        "<Database><Channels><Channel ID=\"13\"/></Channels></Database>",
        "<Database><Channels><Channel ID=\"10000\"/></Channels></Database>",
        // A valid element first, then the failure: checking still changes nothing.
        ("<Database ArchiveSize=\"9\"><Keywords><Keyword>x</Keyword></Keywords>"
         "<AutoSelect Years=\"X\"/></Database>"),
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        // Every case gets a new database, because the applying pass at the end of the loop may
        // leave an earlier one partly changed.
        CKdBase base;
        kd::test::GeneratedShape shape;
        shape.channels = 2;
        shape.days = 1;
        shape.perDay = 1;
        shape.firstDay = kd::test::DayOf(2024, 3, 13);
        GenerateDatabase(base, shape);
        categories_[0]->SetSelected(true);
        // Taken after the selection is set, since the state includes the selected categories.
        const std::string before = State(base);
        EXPECT_FALSE(Load(base, text, false));
        EXPECT_EQ(State(base), before);
        // Applying must refuse the text as well, but the state is not compared afterwards: only
        // the checking pass promises to change nothing.
        EXPECT_FALSE(Load(base, text, true));
    }
}

TEST_F(CKdBaseXmlTest, AcceptedValuesAreTakenOnlyWithApply)
{
    // The text mixes given and absent attributes on purpose: those left out, such as Classical and
    // Nominations, must end up switched off.
    const std::string text = "<Database AutoCleanArchive=\"0\" ArchiveSize=\"0\">"
                             "<Channels><Channel ID=\"5\" Title=\"T\" Subscribed=\"1\" Order=\"1\" Minutes=\"0\"/>"
                             "</Channels>"
                             "<AutoSelect Hits=\"0\" Voted=\"yes\" Years=\"X-X-X\"><Region Name=\"Asia\"/></AutoSelect>"
                             "<Categories><Category ID=\"257\"/></Categories>"
                             "<Festivals AllWorks=\"1\"><Festival ID=\"3\"/></Festivals>"
                             "</Database>";
    CKdBase base;
    // Channel 1 has no programmes, so the import is expected to replace this entry instead of
    // keeping it.
    base.Locales().push_back(std::make_unique<CKdLocale>(1, "One", 0, true, 1));
    const std::string before = State(base);
    EXPECT_TRUE(Load(base, text, false));
    EXPECT_EQ(State(base), before);

    ASSERT_TRUE(Load(base, text, true));
    EXPECT_FALSE(base.GetAutoCleanArchive());
    EXPECT_EQ(base.GetArchiveSize(), 0);
    // Bit 18 is Voted, where "yes" counts as on. Years start at bit 4, so marks at positions 0, 2
    // and 4 give bits 4, 6 and 8. Regions start at bit 9, and Asia, at index 5, gives bit 14. Bit
    // 1 is AllWorks. The sum is 0x44152.
    const std::uint32_t expected = (1u << 18) | (1u << 4) | (1u << 6) | (1u << 8) | (1u << 14) | (1u << 1);
    EXPECT_EQ(base.GetAutoSelectFlags(), expected);
    // Category 257 selects the category with id 1, as 257 modulo 256 is 1.
    EXPECT_TRUE(categories_[0]->IsSelected());
    EXPECT_FALSE(categories_[1]->IsSelected());
    EXPECT_EQ(base.Festivals(), std::vector<std::uint16_t>{3});
    ASSERT_EQ(base.Locales().size(), 1u);
    EXPECT_EQ(base.Locales().front()->GetChannel(), 5);
}

TEST_F(CKdBaseXmlTest, ImportedChannelsKeepEntriesOfChannelsWithProgrammes)
{
    CKdBase base;
    for (std::uint16_t id = 1; id <= 3; ++id)
        base.Locales().push_back(std::make_unique<CKdLocale>(id, "Old" + std::to_string(id), 0, true, id));
    const std::time_t day = kd::test::DayOf(2024, 3, 13);
    // Channels 2 and 3 get a programme and channel 1 gets none, which decides whether an entry
    // missing from the import survives.
    kd::test::AddTopic(base, day, kd::test::At(day, 10, 0), 2, W("Новости"));
    kd::test::AddTopic(base, day, kd::test::At(day, 11, 0), 3, W("Новости"));

    ASSERT_TRUE(Load(base,
                     "<Database><Channels>"
                     "<Channel ID=\"3\" Title=\"New3\" Subscribed=\"0\" Order=\"7\" Minutes=\"0\"/>"
                     "<Channel ID=\"4\" Title=\"New4\" Subscribed=\"1\" Order=\"8\" Minutes=\"0\"/>"
                     "</Channels></Database>",
                     true));
    std::vector<std::string> titles;
    for (const auto& locale : base.Locales())
        titles.push_back(std::to_string(locale->GetChannel()) + locale->GetTitle());
    // Entry 1 is gone, 2 stays for its programme although the import omits it, 3 takes the
    // imported title, and 4 is new.
    EXPECT_EQ(titles, (std::vector<std::string>{"2Old2", "3New3", "4New4"}));
    std::string title;
    std::int32_t order = 0;
    EXPECT_TRUE(base.FindChannelEntry(2, title, order));
}

} // namespace
