/*
 * Checks the records for categories, channels, zones and advisers: word lists, equality, category
 * lookup, saving and loading, and XML output. RoundTrip writes a record to an archive and loads it
 * back with the types from KernelRegistry, which shows what is stored and what returns to a
 * default. Equality covers identifying data and leaves out state such as selection, order or
 * availability.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdAdviser.h"
#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdZone.h"
#include "platform/archive/ArchiveException.h"
#include "tests/core/RecordArchive.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::KernelRegistry;
using kd::test::RoundTrip;
using kd::test::W;
using Words = std::vector<std::string>;

TEST(KernelCategory, SplitsWordListsAtSemicolons)
{
    struct Case {
        const char* text;
        Words words;
    };
    // A semicolon ends a word rather than separating two, so a final one adds nothing: "a;" gives
    // one word and ";" gives one empty word. Empty words elsewhere are kept, because they hold
    // their place in the list.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a;;b", {"a", "", "b"}},
        {"a;", {"a"}},
        {"a;b;", {"a", "b"}},
        {";a", {"", "a"}},
        {";", {""}},
        {";;", {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKdCategory::SplitWords(c.text), c.words) << c.text;

    // The third text is the include list and the fourth the exclude list; an empty text gives an
    // empty list, not a list with one empty word.
    const CKdCategory category(3, W("Кино"), W("Художественные фильмы"), W("фильм;;кино;"), "");
    EXPECT_EQ(category.GetInclude(), (Words{W("фильм"), "", W("кино")}));
    EXPECT_TRUE(category.GetExclude().empty());
    EXPECT_FALSE(category.IsSelected());
}

TEST(KernelRecords, EqualityComparesTheStoredIdentityOnly)
{
    const CKdZone zone(1, W("Центральные"));
    EXPECT_TRUE(zone.IsEqual(CKdZone(1, W("Центральные"))));
    EXPECT_FALSE(zone.IsEqual(CKdZone(2, W("Центральные"))));
    EXPECT_FALSE(zone.IsEqual(CKdZone(1, W("центральные")))); // no case folding

    const CKdCategory category(1, "Film", "Films", "a;b", "c");
    CKdCategory reordered(1, "Film", "Films", "a;b", "c");
    // Order and selection are set differently on purpose of the comparison below, which must still
    // find the records equal.
    reordered.SetOrder(7);
    reordered.SetSelected(true);
    EXPECT_TRUE(category.IsEqual(reordered));
    EXPECT_FALSE(category.IsEqual(CKdCategory(1, "Film", "Films", "a;b;x", "c")));
    EXPECT_FALSE(category.IsEqual(CKdCategory(1, "Film", "Films", "a;b", "")));
    // The same words in another order make a different category.
    EXPECT_FALSE(category.IsEqual(CKdCategory(1, "Film", "Films", "b;a", "c")));
    EXPECT_FALSE(category.IsEqual(CKdCategory(1, "Film", "Film", "a;b", "c")));

    const CKdChannel channel(10, 1, "One", {11, 12}, 2, 1);
    EXPECT_TRUE(channel.IsEqual(CKdChannel(10, 1, "One", {11, 12}, 2, 0))); // Available differs only
    // The order of the child ids counts too.
    EXPECT_FALSE(channel.IsEqual(CKdChannel(10, 1, "One", {12, 11}, 2, 1)));
    EXPECT_FALSE(channel.IsEqual(CKdChannel(10, 1, "One", {11}, 2, 1)));
    EXPECT_FALSE(channel.IsEqual(CKdChannel(10, 2, "One", {11, 12}, 2, 1)));
    EXPECT_FALSE(channel.IsEqual(CKdChannel(10, 1, "One", {11, 12}, 3, 1)));

    const CKdAdviser adviser(5, "n", "e", "http://a/", "t", "d");
    EXPECT_TRUE(adviser.IsEqual(CKdAdviser(5, "n", "e", "http://a/", "t", "d")));
    EXPECT_FALSE(adviser.IsEqual(CKdAdviser(5, "n", "e", "http://b/", "t", "d")));
    EXPECT_FALSE(adviser.IsEqual(CKdAdviser(6, "n", "e", "http://a/", "t", "d")));
}

TEST(KernelChannel, ResolvesItsCategoryIndex)
{
    // The ids 1 and 4 differ from the indices 0 and 1, so a mix-up of the two would be noticed.
    std::vector<std::unique_ptr<CKdCategory>> categories;
    categories.push_back(std::make_unique<CKdCategory>(1, "a", "a", "", ""));
    categories.push_back(std::make_unique<CKdCategory>(4, "b", "b", "", ""));

    CKdChannel none(1, 1, "x", {}, 0, 1);
    // Category 0 means none and counts as resolved. The index is -1 here just as for a missing
    // category, so the return value is what tells the two apart.
    EXPECT_TRUE(none.ResolveCategory(categories));
    EXPECT_EQ(none.GetCategoryIndex(), -1);

    CKdChannel found(2, 1, "y", {}, 4, 1);
    EXPECT_TRUE(found.ResolveCategory(categories));
    EXPECT_EQ(found.GetCategoryIndex(), 1);

    CKdChannel missing(3, 1, "z", {}, 9, 1);
    // No category has the id 9: the call reports failure and leaves the index at -1.
    EXPECT_FALSE(missing.ResolveCategory(categories));
    EXPECT_EQ(missing.GetCategoryIndex(), -1);

    // The resolved index takes no part in equality: found has been resolved, the new channel has
    // not.
    EXPECT_TRUE(found.IsEqual(CKdChannel(2, 1, "y", {}, 4, 1)));
    const CKdChannel parent(5, 1, "p", {7, 9}, 0, 1);
    EXPECT_TRUE(parent.HasChild(9));
    EXPECT_FALSE(parent.HasChild(8));
}

TEST(KernelChannel, RefusesIdsOutsideTheDatabaseTables)
{
    // 9998 is the highest id that passes. Availability is 0 when saved and comes back as 0,
    // although IsEqual ignores it.
    const auto loaded = RoundTrip(CKdChannel(9998, 3, "last", {9997}, 2, 0), KernelRegistry());
    EXPECT_TRUE(loaded->IsEqual(CKdChannel(9998, 3, "last", {9997}, 2, 1)));
    EXPECT_EQ(loaded->GetAvailable(), 0u);
    // The index refers to a list in memory and is not restored, so a loaded channel has to be
    // resolved again.
    EXPECT_EQ(loaded->GetCategoryIndex(), -1);

    // 9999 is the first refused id and 65535 the largest a 16-bit id can hold.
    for (const std::uint16_t id : {9999, 65535})
        EXPECT_THROW(RoundTrip(CKdChannel(id, 3, "x", {}, 0, 1), KernelRegistry()), kd::ArchiveException) << id;
}

TEST(KernelAdviser, WritesBothXmlTextsEscaped)
{
    // The arguments are id, name, e-mail, URL, title and description, while the XML puts title and
    // description first.
    CKdAdviser adviser(42, W("Иван & Ко"), "a@b.ru", "http://x/?a=1&b=2", W("Кино & <театр>"), W("О \"фильмах\""));
    EXPECT_EQ(adviser.GetDescriptionXml(), W("<Adviser Id=\"42\">\n"
                                             "  <Title>Кино &amp; &lt;театр&gt;</Title>\n"
                                             "  <Description>О &quot;фильмах&quot;</Description>\n"
                                             "  <Name>Иван &amp; Ко</Name>\n"
                                             "  <Email>a@b.ru</Email>\n"
                                             "  <Url>http://x/?a=1&amp;b=2</Url>\n"
                                             "</Adviser>"));
    // The settings text carries the title alone, and its attribute is spelled ID, not Id as in the
    // description.
    EXPECT_EQ(adviser.GetSettingsXml(), W("<Adviser ID=\"42\" AutoLoad=\"1\">Кино &amp; &lt;театр&gt;</Adviser>"));
    adviser.SetAutoLoad(0);
    EXPECT_EQ(adviser.GetSettingsXml(), W("<Adviser ID=\"42\" AutoLoad=\"0\">Кино &amp; &lt;театр&gt;</Adviser>"));

    // Not stored: a loaded adviser fetches again.
    const auto loaded = RoundTrip(adviser, KernelRegistry());
    // Equal although AutoLoad is 0 on one side and 1 on the other.
    EXPECT_TRUE(loaded->IsEqual(adviser));
    EXPECT_EQ(loaded->GetAutoLoad(), 1);
}

} // namespace
