#include "platform/help/HelpFile.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class HelpFileTest : public ::testing::Test {
protected:
    HelpFileTest()
    {
        fs::create_directories(program_ / "Help" / "usage");
        folder_.Write("Help/about.htm", "<html/>");
        folder_.Write("Help/index.htm", "<html/>");
        folder_.Write("Help/usage/file_print.htm", "<html/>");
        folder_.Write("secret.txt", "not help");
        fs::create_directories(program_ / "Help" / "folder.htm");
    }

    kd::test::TempFolder folder_ {"kadrum-help"};
    const fs::path program_ = folder_.Path();
    const kd::HelpFile help_ {program_};
};

TEST_F(HelpFileTest, TopicsArePagesOfTheHelpFolder)
{
    EXPECT_EQ(help_.GetFolder(), program_ / "Help");
    EXPECT_EQ(help_.Topic("about.htm"), program_ / "Help" / "about.htm");
    EXPECT_EQ(help_.Topic("usage/file_print.htm"), program_ / "Help" / "usage" / "file_print.htm");
    EXPECT_EQ(help_.Topic("./about.htm"), program_ / "Help" / "about.htm");
    EXPECT_EQ(help_.Contents(), program_ / "Help" / "index.htm");
}

TEST_F(HelpFileTest, RefusesMissingPagesAndNamesThatLeaveTheFolder)
{
    const std::string refused[] = {
        "",
        "quickstart_run.htm",
        "folder.htm",
        "../secret.txt",
        "usage/../../secret.txt",
        "usage/../about.htm",
        "..",
        (program_ / "secret.txt").string(),
        "/etc/passwd",
        std::string("about.htm\0../../secret.txt", 26),
    };
    for (const std::string& topic : refused)
        EXPECT_EQ(help_.Topic(topic), std::nullopt) << topic;
}

TEST_F(HelpFileTest, SearchFallsBackToTheContents)
{
    EXPECT_EQ(help_.Search(), program_ / "Help" / "index.htm");
    folder_.Write("Help/search.htm", "<html/>");
    EXPECT_EQ(help_.Search(), program_ / "Help" / "search.htm");

    fs::remove_all(program_ / "Help");
    EXPECT_EQ(help_.Contents(), std::nullopt);
    EXPECT_EQ(help_.Search(), std::nullopt);
}

} // namespace
