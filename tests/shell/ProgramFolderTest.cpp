// Where the program folder comes from: the option, then the variables.

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "shell/ProgramFolder.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

using kd::test::ScopedEnvironment;

TEST(ProgramFolderTest, ResolutionOrder)
{
    struct Case {
        const char* option;
        const char* kadrumHome;
        const char* xdgDataHome;
        const char* expected;
    };
    // The option wins over KADRUM_HOME, which wins over XDG_DATA_HOME. The first two name the
    // program folder itself, while the other sources name a parent to which Kadrum is added:
    // /opt/c gives /opt/c/Kadrum. An empty option or variable is passed over like an absent one,
    // and a relative XDG_DATA_HOME is ignored in favour of .local/share under HOME.
    const Case cases[] = {
        {"/opt/a", "/opt/b", "/opt/c", "/opt/a"},
        {"", "/opt/b", "/opt/c", "/opt/b"},
        {nullptr, "/opt/b", "/opt/c", "/opt/b"},
        {nullptr, "", "/opt/c", "/opt/c/Kadrum"},
        {nullptr, nullptr, "/opt/c", "/opt/c/Kadrum"},
        {nullptr, nullptr, "relative", "/home/tester/.local/share/Kadrum"},
        {nullptr, nullptr, nullptr, "/home/tester/.local/share/Kadrum"},
    };
    // Fixed for every row, so the fallback rows expect the same path whoever runs the tests.
    const ScopedEnvironment home("HOME", "/home/tester");
    for (const Case& c : cases) {
        const ScopedEnvironment kadrum("KADRUM_HOME", c.kadrumHome);
        const ScopedEnvironment data("XDG_DATA_HOME", c.xdgDataHome);
        // A string_view must not be built from a null pointer, so a null option has to become
        // nullopt here.
        const std::optional<std::string_view> option =
            c.option ? std::optional<std::string_view>(c.option) : std::nullopt;
        EXPECT_EQ(ProgramFolder::Resolve(option), std::filesystem::path(c.expected))
            << (c.option ? c.option : "-") << " " << (c.kadrumHome ? c.kadrumHome : "-");
    }
}

TEST(ProgramFolderTest, RelativeFolderBecomesAbsolute)
{
    EXPECT_EQ(ProgramFolder::Resolve("here"), std::filesystem::current_path() / "here");
}

TEST(ProgramFolderTest, HomeOptionIsTheArgumentAfterIt)
{
    const char* withHome[] = {"kadrum", "file.kdm", "--home", "/opt/k", "--home", "/opt/other"};
    // The first --home counts: /opt/k is taken and /opt/other ignored.
    EXPECT_EQ(ProgramFolder::HomeOption(6, withHome), "/opt/k");
    const char* dangling[] = {"kadrum", "--home"};
    EXPECT_EQ(ProgramFolder::HomeOption(2, dangling), std::nullopt);
    const char* nameOnly[] = {"--home", "x"}; // the program's own name is no option
    EXPECT_EQ(ProgramFolder::HomeOption(2, nameOnly), std::nullopt);
}

} // namespace
