/*
 * Calls LogUnknownChannel for a script whose log is switched on and compares the files it leaves
 * in a temporary sites folder. Both tests go through the fixture's Log, which passes the same
 * channel each time. The first looks at the text after two calls, the second at symbolic links
 * already standing under the two file names.
 */
#include "loading/UnknownChannelLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/CKdScriptExpert.h"
#include "platform/text/Cp1251.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace {

namespace fs = std::filesystem;
using kd::test::ReadText;
using kd::test::W;

class UnknownChannelLogTest : public ::testing::Test {
protected:
    UnknownChannelLogTest() { expert_.SetLogSwitch(1); }

    int Log() const
    {
        // The folder is passed in Cp1251 and with a closing slash, while the tests open the same
        // folder through its filesystem path.
        const std::string sites = kd::Utf8ToCp1251(folder_.Path().string()) + "/";
        return LogUnknownChannel(expert_, W("Новый_канал"), 7, nullptr, nullptr, sites, "/nowhere/");
    }

    kd::test::TempFolder folder_;
    CKdScriptExpert expert_{"Page.kds", "", 1, 1, 0, 0};
};

TEST_F(UnknownChannelLogTest, ASiteWithItsLogOnNotesTheLineToAddInItsLogAndAdditionsFile)
{
    EXPECT_EQ(Log(), 0);
    EXPECT_EQ(Log(), 0);
    // The underscore of the channel name passed in has become a space, and the number 7 is the Id.
    const std::string line = "      <Channel Id=\"7\">" + W("Новый канал") + "</Channel>\n";
    const std::string warning = W("Предупреждение: Не зарегистрирован канал. Добавьте строчку в kds-файл:\n");
    // Two calls leave everything twice: the files are appended to, and a repeated channel is not
    // filtered out. The warning goes to the log alone, so the additions file holds nothing but
    // lines to copy.
    EXPECT_EQ(ReadText(folder_.Path() / "page.log"), warning + line + warning + line);
    EXPECT_EQ(ReadText(folder_.Path() / "page.add"), line + line);
}

TEST_F(UnknownChannelLogTest, LinksPlantedAtTheFileNamesAreNotFollowed)
{
    const fs::path victim = folder_.Write("victim", "precious");
    for (const char* name : {"page.log", "page.add"})
        fs::create_symlink(victim, folder_.Path() / name);
    // Finding links in place of its files is no error for the caller: the result is 0, as after a
    // normal write.
    EXPECT_EQ(Log(), 0);
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(folder_.Path() / "page.add"));
}

} // namespace
