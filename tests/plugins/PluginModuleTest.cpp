// The four plug-ins as the program binds them: shared objects exporting
// GetDllInfo and LoadReviews, reading their site settings beside them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/module/ModuleLibrary.h"
#include "plugins/common/SiteSettings.h"
#include "tests/plugins/FakeWeb.h"

namespace {

using namespace kd::test;

// Checks the built plug-in modules from outside, through the two functions they export, with one
// table row per plug-in driving both module tests. The first test loads a module, asks GetDllInfo
// for its description and compares it with the row. The second hands LoadReviews requests with one
// pointer missing and expects a refusal that leaves no trace on the fake web. The last test loads
// no module and calls the settings reader directly on a temporary file.
struct Plugin {
    const char* file;
    // Four characters; Packed turns them into the number the module reports.
    const char* id;
    const char* title;
    // Bit mask the module must report in dataTypes. Its KD_DATA_LOCAL_TITLE bit also tells the
    // refusal test which of the two title fields to fill.
    std::uint16_t types;
    const char* description;
    const char* url;
};

const Plugin kPlugins[] = {
    {ORVELO_MODULE, "ORVL", "Orvelo", 0x84, "Orvelo", "http://www.orvelo.example/"},
    {KINOREV_MODULE, "KNRV", "Kinorev", 0x484, "Энциклопедия домашнего кино", "http://www.kinorev.example/"},
    {SCREENLOG_MODULE, "SCLG", "Screenlog", 0x84, "Screenlog", "http://search.screenlog.example/"},
    {LEXIKOR_MODULE, "LXKR", "Lexikor", 0x484, "Энциклопедия кино", "http://www.lexikor.example/"},
};

// Puts the first character in the highest byte, so "ORVL" becomes 0x4F52564C. It reads exactly
// four characters, so a shorter id must not be passed.
std::uint32_t Packed(const char* id)
{
    return static_cast<std::uint32_t>(id[0]) << 24 | static_cast<std::uint32_t>(id[1]) << 16 |
           static_cast<std::uint32_t>(id[2]) << 8 | static_cast<std::uint32_t>(id[3]);
}

// The texts, the channel list and the block are separate malloc allocations that the caller owns.
// The block goes last because the other pointers are read from it; a null channels pointer is fine
// for free.
void FreeInfo(ModuleInfo* info)
{
    std::free(info->title);
    std::free(info->description);
    std::free(info->copyright);
    std::free(info->url);
    std::free(info->channels);
    std::free(info);
}

TEST(PluginModuleTest, EachPluginDescribesItself)
{
    for (const Plugin& plugin : kPlugins) {
        kd::ModuleLibrary library;
        ASSERT_TRUE(library.Load(plugin.file)) << plugin.file;
        const auto getInfo = library.Find<GetDllInfoFunction>("GetDllInfo");
        ASSERT_NE(getInfo, nullptr);
        EXPECT_EQ(library.Find<void*>("LoadPrograms"), nullptr);
        ModuleInfo* info = getInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->expertId, Packed(plugin.id));
        EXPECT_EQ(std::string(info->title), plugin.title);
        EXPECT_EQ(info->dataTypes, plugin.types);
        EXPECT_EQ(info->topicality, 0);
        EXPECT_EQ(U(info->description), plugin.description);
        EXPECT_EQ(std::string(info->url), plugin.url);
        EXPECT_NE(std::string(info->copyright), "");
        EXPECT_EQ(info->channelCount, 0);
        EXPECT_EQ(info->channels, nullptr);
        EXPECT_EQ(info->minimumInterval, 10);
        // Must follow the comparisons, which read the texts in place.
        FreeInfo(info);
    }
}

TEST(PluginModuleTest, AnUnusableBlockIsRefusedWithoutALine)
{
    for (const Plugin& plugin : kPlugins) {
        kd::ModuleLibrary library;
        ASSERT_TRUE(library.Load(plugin.file));
        const auto loadReviews = library.Find<LoadReviewsFunction>("LoadReviews");
        ASSERT_NE(loadReviews, nullptr);
        EXPECT_EQ(loadReviews(nullptr), KD_RESULT_MISSING);
        // A plug-in that takes local titles is given the Russian one, the others the original one,
        // so gap 4 removes the only title in the request.
        const bool local = (plugin.types & KD_DATA_LOCAL_TITLE) != 0;
        for (int gap = 0; gap < 5; ++gap) {
            // Built anew for each gap; otherwise the pointer cleared in the previous round would
            // still be missing and hide which one is being tested.
            FakeWeb web;
            ReviewRequest& request = web.Request(local ? "Солярис" : nullptr, local ? nullptr : "Solaris", 1972);
            if (gap == 0)
                request.host = nullptr;
            else if (gap == 1)
                request.statusLines = nullptr;
            else if (gap == 2)
                request.query = nullptr;
            else if (gap == 3)
                request.pageFolder = nullptr;
            else
                (local ? request.query->russianTitles : request.query->originalTitles) = nullptr;
            EXPECT_EQ(loadReviews(&request), KD_RESULT_MISSING) << plugin.title << " " << gap;
            EXPECT_TRUE(web.LogLines().empty());
            EXPECT_TRUE(web.statusLines.empty());
            EXPECT_TRUE(web.requests.empty());
        }
    }
}

TEST(PluginModuleTest, SiteSettingsBesideThePlugin)
{
    TempFolder folder;
    // The second Pause is negative and does not replace the 0 read before it. The blank in
    // SecondHost makes that value unusable, so the default stays, and the unknown Colour key is
    // passed over.
    const auto file = folder.Write("orvelo.site", "# the demo site\nHost=127.0.0.1:38631/orvelo\nPause=0\n"
                                                  "SecondHost=bad host\nPause=-5\nColour=red\n");
    kd::plugin::SiteSettings defaults;
    defaults.host = "www.orvelo.example";
    defaults.secondHost = "second.example";
    const kd::plugin::SiteSettings settings = kd::plugin::SiteSettings::Read(file, defaults);
    EXPECT_EQ(settings.host, "127.0.0.1:38631/orvelo");
    EXPECT_EQ(settings.secondHost, "second.example");
    EXPECT_EQ(settings.pause, std::chrono::milliseconds(0));
    // A file that does not exist gives the defaults back, here the built-in pause of five seconds.
    EXPECT_EQ(kd::plugin::SiteSettings::Read(folder.Path() / "none.site", defaults).pause, std::chrono::seconds(5));
    for (const char* host : {"user@evil.example", "a.example/x?y", "a.example#", "", "/path", "a b"})
        EXPECT_FALSE(kd::plugin::SiteSettings::IsHost(host)) << host;
    EXPECT_TRUE(kd::plugin::SiteSettings::IsHost("www.site-1.example:8080/reviews"));
}

} // namespace
