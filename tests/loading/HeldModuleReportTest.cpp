/*
 * Checks that log lines and unknown channel names given to a HeldModuleReport stay held until
 * Release, and are dropped when it is destroyed without one. The pass without release runs first
 * and must leave the file unchanged, as the second pass starts from the same text.
 */
#include "loading/HeldModuleReport.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace {

struct Host {
    std::vector<std::string> names;
    // The block carries this object's own address as context, so a Host must stay where it was
    // built: a copy would still report names to the first one.
    KdLoaderHost block{nullptr, 0, "Libs/", this, &Host::OnUnknown};

    static void OnUnknown(void* context, const char* name) { static_cast<Host*>(context)->names.emplace_back(name); }
};

TEST(HeldModuleReportTest, LinesAndNamesReachTheLogAndHostOnlyWhenReleased)
{
    const kd::test::TempFolder folder;
    const auto path = folder.Write("run.log", "before\n");
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released);
        Host host;
        std::FILE* log = std::fopen(path.c_str(), "ab");
        ASSERT_NE(log, nullptr);
        {
            HeldModuleReport held(log, &host.block);
            ASSERT_NE(held.Log(), nullptr);
            ASSERT_NE(held.Host(), nullptr);
            EXPECT_EQ(held.Host()->channels, host.block.channels);
            EXPECT_STREQ(held.Host()->modulesFolder, "Libs/");
            std::fputs("module line\n", held.Log());
            held.Host()->UnknownChannel(held.Host()->context, "Nobody");
            EXPECT_TRUE(host.names.empty());
            if (released) {
                held.Release();
                // The second call must add nothing; a repeated line or name would fail the
                // comparisons below.
                held.Release();
            }
        }
        // Closed after the report is gone and before the file is read, so that buffered text has
        // reached the disk.
        std::fclose(log);
        EXPECT_EQ(host.names, released ? std::vector<std::string>{"Nobody"} : std::vector<std::string>{});
        EXPECT_EQ(kd::test::ReadText(path), released ? "before\nmodule line\n" : "before\n");
    }
    // No log and no host: the module gets none either.
    HeldModuleReport none(nullptr, nullptr);
    EXPECT_EQ(none.Log(), nullptr);
    EXPECT_EQ(none.Host(), nullptr);
    none.Release();
}

} // namespace
