// The filter in the settings file: the exact element text, round trips, and
// which elements the reader takes or refuses; a refused one changes nothing.

#include <functional>

#include <gtest/gtest.h>

#include "platform/xml/XmlDocument.h"
#include "tests/views/FilterKernel.h"
#include "views/logic/CKdFilter.h"

namespace {

using kd::test::U;
using kd::test::W;
using List = CKdFilter::List;

// Checks a filter's XML form in both directions: the exact text WriteXml produces and the verdict
// and effect of ReadXml. The fixture holds one document and a kernel; Read loads a text into the
// document and passes its root to the filter. A kernel is needed to accept category and channel
// numbers, so the longer Read lets a test pass null instead. With apply off the reader only judges
// the element, and the table runs each case both ways to show that neither a check nor a refusal
// alters the filter.
class FilterXmlTest : public ::testing::Test {
protected:
    // Reads the first element of a UTF-8 text into the filter.
    bool Read(CKdFilter& filter, const std::string& utf8, bool apply, const CKdKernel* kernel)
    {
        // An ASSERT cannot stand in a function that returns a value, so a text that fails to load
        // is reported and the read goes on.
        EXPECT_TRUE(document_.LoadText(W(utf8))) << utf8;
        return filter.ReadXml(document_.Root(), kernel, apply);
    }
    bool Read(CKdFilter& filter, const std::string& utf8, bool apply = true)
    {
        return Read(filter, utf8, apply, kernel_.get());
    }

    std::unique_ptr<CKdKernel> kernel_ = views_test::MakeFilterKernel();
    kd::XmlDocument document_;
};

// The include flags differ from list to list, and Special has both set and unset values, so flags
// or attributes written in each other's place would change the text.
CKdFilter FullFilter()
{
    // The title holds &, < and >, the characters that have to be escaped.
    CKdFilter filter(W("Кино & <всё>"));
    filter.SetMovieMode(true);
    filter.SetAutoHideChannels(false);
    filter.Columns() = {3, 6};
    filter.Categories() = {1, 10};
    filter.SetInclude(List::Categories, true);
    filter.Channels() = {2450};
    filter.Ratings() = {1};
    filter.Statuses() = {7};
    filter.SetInclude(List::Statuses, true);
    filter.Genres() = {0, 10};
    filter.States() = {0, 1};
    filter.Patterns() = {W("a<b")};
    filter.SetInclude(List::Patterns, true);
    filter.SetYearMin(1950);
    filter.SetCatalogue(CKdFilter::kHits | CKdFilter::kClassical);
    return filter;
}

TEST_F(FilterXmlTest, TheElementText)
{
    // The names between the tags are there for people: the reader cases further down accept items
    // that carry nothing but an ID. Names are escaped like the rest, as the channel's &lt;HD&gt;
    // shows.
    const std::string expected = R"(<Filter Title="Кино &amp; &lt;всё&gt;" MovieMode="1" AutoHideChannels="0">
  <Columns>
    <Column ID="3">Время начала</Column>
    <Column ID="6">Название</Column>
  </Columns>
  <Categories Include="1">
    <Category ID="1">Кино</Category>
    <Category ID="10">Спорт</Category>
  </Categories>
  <Channels Include="0">
    <Channel ID="2450">Кино &lt;HD&gt;</Channel>
  </Channels>
  <Ratings Include="0">
    <Rating ID="1">Обязательно посмотреть!</Rating>
  </Ratings>
  <Statuses Include="1">
    <Status ID="7">С рекомендациями</Status>
  </Statuses>
  <Genres Include="0">
    <Genre ID="0">неопределённый</Genre>
    <Genre ID="10">Комедии</Genre>
  </Genres>
  <States Include="0">
    <State ID="0">неизвестная</State>
    <State ID="1">СССР</State>
  </States>
  <Patterns Include="1">
    <Pattern>a&lt;b</Pattern>
  </Patterns>
  <Special YearMin="1950" YearMax="0" Hits="1" Voted="0" Classical="1" Awarded="0" Nominated="0"/>
</Filter>)";
    EXPECT_EQ(U(FullFilter().WriteXml(kernel_.get())), expected);

    // Empty lists are left out; Special is always there.
    CKdFilter plain(W("Все"));
    // A new filter comes with default columns, so they have to be emptied before the Columns
    // element can disappear.
    plain.Columns().clear();
    // With no list to write, no names are looked up and a null kernel is enough.
    EXPECT_EQ(U(plain.WriteXml(nullptr)),
              "<Filter Title=\"Все\" MovieMode=\"0\" AutoHideChannels=\"1\">\n"
              "  <Special YearMin=\"0\" YearMax=\"0\" Hits=\"0\" Voted=\"0\" Classical=\"0\" Awarded=\"0\" "
              "Nominated=\"0\"/>\n</Filter>");
}

TEST_F(FilterXmlTest, AWrittenFilterReadsBackTheSame)
{
    CKdFilter full = FullFilter();
    full.Columns().push_back(4000000000u);
    full.SetYearMax(2000);
    // These are the three bits FullFilter leaves out, so the two tests together cover all five
    // attributes. The call replaces the earlier bits and does not add to them.
    full.SetCatalogue(CKdFilter::kVoted | CKdFilter::kAwarded | CKdFilter::kNominated);
    for (const CKdFilter& filter : {full, CKdFilter(W("Новый"))}) {
        // The settings import reads every element into a new filter.
        CKdFilter read;
        // A refused element would make the comparison below meaningless, so the test stops here.
        ASSERT_TRUE(Read(read, U(filter.WriteXml(kernel_.get()))));
        EXPECT_EQ(read, filter) << U(filter.GetTitle());
    }
}

TEST_F(FilterXmlTest, WhatTheReaderTakesAndRefuses)
{
    struct Case {
        const char* what;
        std::string xml;
        bool accepted;
        // Looks at the filter after an accepted and applied read; null where the verdict and the
        // title are enough.
        std::function<bool(const CKdFilter&)> check;
    };
    // Wraps the children in a filter with a valid title, so that a refusal can only come from the
    // children.
    const auto in = [](const std::string& children) { return "<Filter Title=\"Ф\">" + children + "</Filter>"; };
    // Identifiers are judged at full width before they are stored in a byte: cut down first,
    // rating 257 would become 1 and genre 256 would become 0, both valid. Leading digits are
    // enough, so " 12abc" gives 12, but "abc" has none and is refused, unlike in the settings
    // store, where a word reads as 0. A bad item refuses the whole filter, while elements with
    // unknown names are passed over.
    const Case cases[] = {
        {"an empty title", "<Filter Title=\"\"/>", false, nullptr},
        {"no attributes", "<Filter/>", false, nullptr},
        {"no title", "<Filter MovieMode=\"1\"/>", false, nullptr},
        {"any mode but 0 is on", "<Filter Title=\"Ф\" MovieMode=\"2\" AutoHideChannels=\"0\" Other=\"x\"/>", true,
         [](const CKdFilter& f) { return f.GetMovieMode() && !f.GetAutoHideChannels(); }},
        {"status 8", in("<Statuses Include=\"1\"><Status ID=\"8\"/></Statuses>"), true,
         [](const CKdFilter& f) { return f.Statuses() == std::vector<std::uint8_t> {8} && f.GetInclude(List::Statuses); }},
        {"status 9", in("<Statuses Include=\"1\"><Status ID=\"9\"/></Statuses>"), false, nullptr},
        {"state 226", in("<States Include=\"0\"><State ID=\"226\"/><State ID=\"0\"/></States>"), true,
         [](const CKdFilter& f) { return f.States() == std::vector<std::uint8_t> {226, 0}; }},
        {"state 227", in("<States Include=\"0\"><State ID=\"227\"/></States>"), false, nullptr},
        {"a category beyond the count", in("<Categories Include=\"1\"><Category ID=\"10\"/><Category ID=\"255\"/></Categories>"),
         true, [](const CKdFilter& f) { return f.Categories() == std::vector<std::uint8_t> {10, 255}; }},
        {"an unknown category", in("<Categories Include=\"1\"><Category ID=\"7\"/></Categories>"), false, nullptr},
        {"a kernel channel", in("<Channels Include=\"1\"><Channel ID=\"2450\">x</Channel></Channels>"), true,
         [](const CKdFilter& f) { return f.Channels() == std::vector<std::uint16_t> {2450}; }},
        {"an unknown channel", in("<Channels Include=\"1\"><Channel ID=\"5\"/></Channels>"), false, nullptr},
        {"rating 0", in("<Ratings Include=\"1\"><Rating ID=\"0\"/><Rating ID=\"6\"/></Ratings>"), true,
         [](const CKdFilter& f) { return f.Ratings() == std::vector<std::uint8_t> {0, 6}; }},
        {"rating 7", in("<Ratings Include=\"1\"><Rating ID=\"7\"/></Ratings>"), false, nullptr},
        {"rating 257 is not mark 1", in("<Ratings Include=\"1\"><Rating ID=\"257\"/></Ratings>"), false, nullptr},
        {"\"abc\" as id", in("<Genres Include=\"1\"><Genre ID=\"abc\"/></Genres>"), false, nullptr},
        {"digits before letters", in("<Genres Include=\"1\"><Genre ID=\" 12abc\"/><Genre ID=\"0\"/></Genres>"), true,
         [](const CKdFilter& f) { return f.Genres() == std::vector<std::uint8_t> {12, 0}; }},
        {"genre 256", in("<Genres Include=\"1\"><Genre ID=\"256\"/></Genres>"), false, nullptr},
        {"a list without attributes", in("<Statuses><Status ID=\"1\"/></Statuses>"), false, nullptr},
        {"an item without attributes", in("<Statuses Include=\"1\"><Status/></Statuses>"), false, nullptr},
        {"an item without its id", in("<Statuses Include=\"1\"><Status Name=\"1\"/></Statuses>"), false, nullptr},
        {"an absent flag stays", in("<Genres Other=\"1\"><Genre ID=\"3\"/></Genres>"), true,
         [](const CKdFilter& f) { return !f.GetInclude(List::Genres) && f.Genres().size() == 1; }},
        {"columns need no attribute", in("<Columns><Column ID=\"7\"/><Other/><Column ID=\"1\"/></Columns>"), true,
         [](const CKdFilter& f) { return f.Columns() == std::vector<std::uint32_t> {7, 1}; }},
        {"a column that is no number", in("<Columns><Column ID=\"x\"/></Columns>"), false, nullptr},
        {"patterns take their text", in("<Patterns Include=\"0\"><Pattern>Брат</Pattern><Pattern/></Patterns>"), true,
         [](const CKdFilter& f) { return f.Patterns() == std::vector<std::string> {W("Брат"), ""}; }},
        {"special", in("<Special YearMin=\"1900\" YearMax=\"0\" Classical=\"1\" Hits=\"0\" Voted=\"yes\"/>"), true,
         [](const CKdFilter& f) {
             // An honour is on unless its value is 0, so "yes" sets kVoted while Hits="0" leaves
             // its bit clear. The attributes not given add no bits.
             return f.GetYearMin() == 1900 && f.GetCatalogue() == (CKdFilter::kClassical | CKdFilter::kVoted);
         }},
        {"a year that is no number", in("<Special YearMin=\"abc\"/>"), false, nullptr},
        {"other children are skipped", in("<Unknown ID=\"abc\"/>"), true, nullptr},
        {"the first refusal ends it", in("<Ratings Include=\"1\"><Rating ID=\"1\"/></Ratings><Status/><Genres/>"),
         false, nullptr},
    };
    for (const Case& c : cases) {
        // The verdict must be the same for a check and a real read, so that a caller can rely on
        // the check before applying.
        for (const bool apply : {false, true}) {
            CKdFilter filter(W("прежний"));
            // A genre held beforehand shows that a list read in replaces the old one: the case
            // with 12 and 0 expects exactly those two, without the 5.
            filter.Genres() = {5};
            const CKdFilter before = filter;
            EXPECT_EQ(Read(filter, c.xml, apply), c.accepted) << c.what;
            // This includes refusals that come late, after a valid list. The reader therefore
            // cannot change the filter while it is still going through the children.
            if (!apply || !c.accepted) {
                EXPECT_EQ(filter, before) << c.what << (apply ? "" : " (check only)");
            } else {
                EXPECT_EQ(U(filter.GetTitle()), "Ф") << c.what;
                // Calling an empty std::function throws, so the cases without a check are left
                // out.
                if (c.check) {
                    EXPECT_TRUE(c.check(filter)) << c.what;
                }
            }
        }
    }
}

TEST_F(FilterXmlTest, WithoutAKernelCategoriesAndChannelsAreRefused)
{
    CKdFilter filter;
    // The fixture's kernel knows category 1, so it is the missing kernel that causes the refusal.
    EXPECT_FALSE(Read(filter, "<Filter Title=\"a\"><Categories Include=\"1\"><Category ID=\"1\"/></Categories></Filter>",
                      true, nullptr));
    EXPECT_FALSE(Read(filter, "<Filter Title=\"a\"><Channels Include=\"1\"><Channel ID=\"1\"/></Channels></Filter>",
                      true, nullptr));
    // An empty list holds no number to look up, so it is accepted even without a kernel.
    EXPECT_TRUE(Read(filter, "<Filter Title=\"a\"><Categories Include=\"1\"/></Filter>", true, nullptr));
}

} // namespace
