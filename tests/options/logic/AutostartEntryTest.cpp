// The entry that starts the program with the session: the program path
// quoted by the Desktop Entry rules, the file under the user's
// configuration folder, written and removed.

#include "options/logic/AutostartEntry.h"

#include <gtest/gtest.h>

#include "tests/support/FileContent.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(AutostartEntryTest, TheExecLineQuotesThePathSoThatNothingInItChangesTheCommand)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/kadrum/bin/kadrum", R"("/opt/kadrum/bin/kadrum")"},
        {"/home/ann/My Programs/100% TV/kadrum", R"("/home/ann/My Programs/100%% TV/kadrum")"},
        {"/home/ann/%f %u/kadrum", R"("/home/ann/%%f %%u/kadrum")"},
        // Quoting escapes these four; the string value then doubles each
        // backslash.
        {"/x/$HOME/`id`/a\"b/c\\d", R"("/x/\\$HOME/\\`id\\`/a\\"b/c\\\\d")"},
        {"/x/tab\there", R"("/x/tab\there")"},
        {"/x/Программы/kadrum", R"("/x/Программы/kadrum")"},
    };
    for (const auto& [path, exec] : cases)
        EXPECT_EQ(AutostartEntry::ExecValue(path), exec) << path;
}

TEST(AutostartEntryTest, IsWrittenIntoTheAutostartFolderAndRemoved)
{
    const kd::test::TempFolder temp;
    const kd::test::ScopedEnvironment config("XDG_CONFIG_HOME", (temp.Path() / "config").c_str());
    const AutostartEntry entry;
    EXPECT_EQ(entry.GetPath(), temp.Path() / "config" / "autostart" / "kadrum.desktop");
    EXPECT_TRUE(entry.Remove()) << "an absent entry is no failure";

    ASSERT_TRUE(entry.Write("/opt/My Kadrum/kadrum"));
    EXPECT_EQ(kd::test::ReadText(entry.GetPath()), "[Desktop Entry]\n"
                                                        "Type=Application\n"
                                                        "Name=Kadrum\n"
                                                        "Exec=\"/opt/My Kadrum/kadrum\"\n"
                                                        "Terminal=false\n");
    EXPECT_TRUE(entry.Remove());
    EXPECT_FALSE(std::filesystem::exists(entry.GetPath()));

    // A folder that cannot be made is a failure, not an exception.
    temp.Write("blocked", "");
    EXPECT_FALSE(AutostartEntry(temp.Path() / "blocked" / "kadrum.desktop").Write("/opt/kadrum"));
}

} // namespace
