// The demo television site: the week of its source placed in the current
// week of the program's clock, as XMLTV and text pages.
#include "tools/server/DemoListingSite.h"

#include <gtest/gtest.h>

#include "core/CKdScriptExpert.h"
#include "platform/text/Cp1251.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TestDates.h"
#include "tools/database/DemoDatabaseSourceReader.h"

namespace {

using kd::test::At;
using kd::test::DayOf;

// Root of the source tree, from a macro given by the build, so the demo data file is found
// whatever folder the test runs in.
const std::string kSourceDir = KADRUM_SOURCE_DIR;

class DemoListingSiteTest : public testing::Test {
protected:
    // Builds a fresh site from three source lines: a show on days 0-6, where 0 is Monday, and two
    // shows on Monday alone. The texts carry quotes and an ampersand so that the XML escaping is
    // exercised. The channel name goes in as Windows-1251, while the pages are expected in UTF-8.
    DemoListingSite Site() const
    {
        return DemoListingSite(DemoDatabaseSourceReader::Parse("channel\t2\n"
                                                               "show\t0-6\t05:00\t2\tУтро\n"
                                                               "show\t0\t21:30\t2\tХ/ф \"Экипаж\" (СССР, 1979)\n"
                                                               "show\t0\t01:10\t2\tНочь & день\n"),
                               {{2, kd::Utf8ToCp1251("Россия 1")}});
    }

    // Declared before the clock because members are built in this order: the zone is already in
    // force when the clock's local noon is worked out. It also accounts for the +0300 in the
    // expected times.
    kd::test::ScopedZone zone_{"Europe/Moscow"};
    // Wednesday 13 March 2024: the week of Monday 11 March.
    kd::test::FixedClock clock_{At(DayOf(2024, 3, 13), 12, 0)};
};

TEST_F(DemoListingSiteTest, ServesTheCurrentWeekAsXmltvAndTextPages)
{
    const DemoListingSite site = Site();
    const auto xmltv = site.Respond("/listings/xmltv/20240311/2.xml");
    ASSERT_TRUE(xmltv);
    EXPECT_EQ(xmltv->contentType, "text/xml; charset=utf-8");
    // A programme stops where the next one starts, and the last one stops at 05:00, when Tuesday's
    // first show begins. The 01:10 show of Monday is dated 12 March: hours before 05:00 belong to
    // the evening before, so it comes after the 21:30 show.
    EXPECT_EQ(xmltv->body,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<tv generator-info-name=\"Kadrum demo\">\n"
              "  <channel id=\"c2\">\n    <display-name lang=\"ru\">Россия 1</display-name>\n  </channel>\n"
              "  <programme start=\"20240311050000 +0300\" stop=\"20240311213000 +0300\" channel=\"c2\">\n"
              "    <title lang=\"ru\">Утро</title>\n  </programme>\n"
              "  <programme start=\"20240311213000 +0300\" stop=\"20240312011000 +0300\" channel=\"c2\">\n"
              "    <title lang=\"ru\">Х/ф &quot;Экипаж&quot; (СССР, 1979)</title>\n  </programme>\n"
              "  <programme start=\"20240312011000 +0300\" stop=\"20240312050000 +0300\" channel=\"c2\">\n"
              "    <title lang=\"ru\">Ночь &amp; день</title>\n  </programme>\n"
              "</tv>\n");

    // Sunday is day 6, so just the daily show remains. The text page has no stop times and ends
    // its lines with CR LF.
    const auto text = site.Respond("/listings/text/20240317/2.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->body, "Канал: Россия 1\r\n17.03 воскресенье\r\n05:00 Утро\r\n");

    // Refused in turn: the Monday after the week, the Sunday before it, a channel the source
    // lacks, the wrong extension for a text page, a date of seven digits and a path with extra
    // parts.
    for (const char* target : {"/listings/xmltv/20240318/2.xml", "/listings/xmltv/20240310/2.xml",
                               "/listings/xmltv/20240311/5.xml", "/listings/text/20240311/2.xml",
                               "/listings/xmltv/2024031/2.xml", "/listings/xmltv/20240311/../2.xml"})
        EXPECT_FALSE(site.Respond(target)) << target;
}

TEST_F(DemoListingSiteTest, TheWeekMovesWithTheClock)
{
    // The week turns at 05:00 on Monday, not at midnight: at 04:59 on 18 March the 17th is still
    // served, one minute later it is gone and the 18th has taken its place. The site is built anew
    // after the clock is set.
    const kd::test::FixedClock nextMonday(At(DayOf(2024, 3, 18), 4, 59)); // still last week's night
    EXPECT_TRUE(Site().Respond("/listings/xmltv/20240317/2.xml"));
    const kd::test::FixedClock later(At(DayOf(2024, 3, 18), 5, 0));
    EXPECT_FALSE(Site().Respond("/listings/xmltv/20240317/2.xml"));
    EXPECT_TRUE(Site().Respond("/listings/xmltv/20240318/2.xml"));
}

TEST_F(DemoListingSiteTest, TheDemoSiteDescriptionNamesTheDemoChannels)
{
    const std::string file = kSourceDir + "/data/Sites/demo.kds";
    CKdScriptExpert expert("demo.kds", "", 1, 1, 1, 0x92);
    ASSERT_TRUE(expert.LoadModule(kd::Utf8ToCp1251(file)));
    EXPECT_EQ(expert.GetIdText(), "DEMO");
    EXPECT_EQ(expert.GetDataTypes(), KD_DATA_PROGRAMS | KD_DATA_ONLINE | KD_DATA_OFFLINE);
    EXPECT_EQ(expert.GetChannels(), (std::vector<std::uint16_t>{1, 2, 5, 12, 19}));
    // The same file is read a second way, for the names. Its path is passed here as it stands,
    // whereas LoadModule got it in Windows-1251. The count is asserted first, to match the five
    // channels above.
    const std::map<std::uint16_t, std::string> names = DemoListingSite::ReadChannelNames(file);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(kd::Cp1251ToUtf8(names.at(12)), "СТС");
}

} // namespace
