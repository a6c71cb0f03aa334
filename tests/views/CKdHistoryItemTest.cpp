// A place in the encyclopedia: its settings and XML forms and its two
// equality levels.

#include <gtest/gtest.h>

#include "platform/settings/MemorySettingsStore.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/TestText.h"
#include "views/logic/CKdHistoryItem.h"

using kd::test::W;

namespace {

// An item with a different number in each numeric field, so that two swapped fields would show up.
// The texts hold quotes, an ampersand and angle brackets for the XML tests, and one tree value is
// negative.
CKdHistoryItem Sample()
{
    return CKdHistoryItem(4, 2, W("Кан & \"Ника\""), {W("Фестивали"), "2001 <1>"}, {17, -3}, 1, 250, 6);
}

TEST(CKdHistoryItemTest, RegistryRoundTripUsesTheNumberedNames)
{
    kd::MemorySettingsStore store;
    // The index becomes three digits in the value names: 12 gives Item012, followed by the field's
    // name. The tree path is stored as two counted lists, texts and values, numbered from 0.
    Sample().SaveToRegistry(store, "Bookmarks", 12);

    EXPECT_EQ(store.GetNumber("Bookmarks", "Item012ViewMode", 0), 4);
    EXPECT_EQ(store.GetNumber("Bookmarks", "Item012TreeMode", 0), 2);
    EXPECT_EQ(store.GetNumber("Bookmarks", "Item012MovieIndex", 0), 250);
    EXPECT_EQ(store.GetNumber("Bookmarks", "Item012Award", 0), 6);
    EXPECT_EQ(store.GetNumber("Bookmarks", "Item012Filter", 0), 1);
    EXPECT_EQ(store.GetString("Bookmarks", "Item012Pattern", ""), W("Кан & \"Ника\""));
    EXPECT_EQ(store.GetNumber("Bookmarks", "Item012NumTreeItems", 0), 2);
    EXPECT_EQ(store.GetString("Bookmarks", "Item012TreeItem1", ""), "2001 <1>");
    EXPECT_EQ(store.GetNumber("Bookmarks", "Item012NumTreeValues", 0), 2);
    EXPECT_EQ(store.GetNumber("Bookmarks", "Item012TreeValue1", 0), -3);

    // Starts with other content in every field and with three tree values against the two stored,
    // so loading must replace the lists and not add to them.
    CKdHistoryItem loaded(0, 0, "old", {"stale"}, {1, 2, 3}, 0, 0, 0);
    EXPECT_TRUE(loaded.LoadFromRegistry(store, "Bookmarks", 12));
    EXPECT_EQ(loaded, Sample());
}

TEST(CKdHistoryItemTest, AbsentValuesGiveTheReadDefaults)
{
    kd::MemorySettingsStore store;
    // Counts of 1 without the entries they promise, so that the defaults of a single entry are
    // seen too: an empty text and the value -1.
    store.SetNumber("Bookmarks", "Item000NumTreeItems", 1);
    store.SetNumber("Bookmarks", "Item000NumTreeValues", 1);
    CKdHistoryItem item = Sample();
    item.LoadFromRegistry(store, "Bookmarks", 0);
    // Mode and filter fall back to 0, film and award to -1. Nothing of the sample survives, so an
    // absent value overwrites the field instead of leaving it alone.
    EXPECT_EQ(item, CKdHistoryItem(0, 0, "", {""}, {-1}, 0, -1, -1));
}

TEST(CKdHistoryItemTest, DamagedCountsReadNoMoreThanTheSectionHolds)
{
    kd::MemorySettingsStore store;
    // Believing this count would mean reading two thousand million entries. The section holds
    // three values in all, so no more than three texts may come back.
    store.SetNumber("Bookmarks", "Item000NumTreeItems", 2147483647);
    store.SetString("Bookmarks", "Item000TreeItem0", "first");
    // A negative count is taken as an empty list.
    store.SetNumber("Bookmarks", "Item000NumTreeValues", -5);
    CKdHistoryItem item;
    item.LoadFromRegistry(store, "Bookmarks", 0);
    ASSERT_LE(item.GetTreeItems().size(), 3u);
    EXPECT_EQ(item.GetTreeItems().front(), "first");
    EXPECT_TRUE(item.GetTreeValues().empty());
    // A path read with fewer values than texts still writes one value per text.
    EXPECT_NE(item.GetXml().find("<TreeItem Value=\"-1\">first</TreeItem>"), std::string::npos);
}

TEST(CKdHistoryItemTest, XmlFormAndItsReader)
{
    const std::string xml = Sample().GetXml();
    // Texts and values, kept as two lists, are joined pair by pair into one element each. The
    // quotes, ampersand and angle brackets come out escaped, and the reader below must undo that.
    EXPECT_EQ(xml, W("<Bookmark ViewMode=\"4\" TreeMode=\"2\" Movie=\"250\" Award=\"6\" Filter=\"1\" "
                     "Pattern=\"Кан &amp; &quot;Ника&quot;\">\n"
                     "  <TreeItem Value=\"17\">Фестивали</TreeItem>\n"
                     "  <TreeItem Value=\"-3\">2001 &lt;1&gt;</TreeItem>\n"
                     "</Bookmark>"));

    kd::XmlDocument document;
    ASSERT_TRUE(document.LoadText(xml));
    CKdHistoryItem checked;
    // With false the reader just tells whether the element could be read; with true it also takes
    // over the content.
    EXPECT_TRUE(checked.LoadFromXml(document.Root(), false));
    EXPECT_EQ(checked, CKdHistoryItem()); // a check changes nothing
    CKdHistoryItem applied;
    EXPECT_TRUE(applied.LoadFromXml(document.Root(), true));
    EXPECT_EQ(applied, Sample());
}

TEST(CKdHistoryItemTest, XmlNumbersThatAreNoNumbersRefuseTheElement)
{
    struct Case {
        const char* xml;
        bool accepted;
    };
    // A number is read from its leading digits, so 12ab passes, while a text without any, or an
    // empty one, refuses the whole element. Absent attributes of the bookmark and unknown
    // attributes or children do no harm, but a TreeItem must have a numeric Value.
    const Case cases[] = {
        {"<Bookmark Movie=\"0\" Other=\"x\"/>", true},
        {"<Bookmark Movie=\"12ab\"/>", true},
        {"<Bookmark Movie=\"abc\"/>", false},
        {"<Bookmark ViewMode=\"\"/>", false},
        {"<Bookmark><TreeItem Value=\"0\">a</TreeItem><Other/></Bookmark>", true},
        {"<Bookmark><TreeItem Value=\"x\">a</TreeItem></Bookmark>", false},
        {"<Bookmark><TreeItem>a</TreeItem></Bookmark>", false},
    };
    for (const Case& c : cases) {
        kd::XmlDocument document;
        ASSERT_TRUE(document.LoadText(c.xml)) << c.xml;
        CKdHistoryItem item;
        EXPECT_EQ(item.LoadFromXml(document.Root(), true), c.accepted) << c.xml;
    }
}

// Full equality compares the texts and values of the path; the looser test asks just for the same
// number of steps. The pattern counts in both, and its case matters: p and P are different places.
TEST(CKdHistoryItemTest, SamePlaceComparesTheTreePathByLengthOnly)
{
    const CKdHistoryItem a(2, 0, "p", {"x"}, {1}, 0, 5, -1);
    const CKdHistoryItem otherPath(2, 0, "p", {"y"}, {9}, 0, 5, -1);
    const CKdHistoryItem longerPath(2, 0, "p", {"x", "z"}, {1}, 0, 5, -1);
    const CKdHistoryItem otherPattern(2, 0, "P", {"x"}, {1}, 0, 5, -1);
    EXPECT_TRUE(a.IsSamePlace(otherPath));
    EXPECT_FALSE(a == otherPath);
    EXPECT_FALSE(a.IsSamePlace(longerPath));
    EXPECT_FALSE(a.IsSamePlace(otherPattern));
}

} // namespace
