#include "core/OpenInBrowser.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::W;

class FakeLauncher : public BrowserLauncher {
public:
    bool Launch(const std::string& target) override
    {
        targets.push_back(target);
        return result;
    }
    std::vector<std::string> targets;
    bool result = true;
};

TEST(OpenInBrowserTest, HandsTheTargetOverAsOneUtf8Argument)
{
    EXPECT_FALSE(OpenInBrowser("/tmp/page.htm")); // no launcher installed

    const auto launcher = std::make_shared<FakeLauncher>();
    InstallBrowserLauncher(launcher);
    EXPECT_TRUE(OpenInBrowser(W("/tmp/Отчёт \"1\"; rm -rf ~.htm")));
    launcher->result = false;
    EXPECT_FALSE(OpenInBrowser("http://example.org/?a=1&b=2"));
    InstallBrowserLauncher(nullptr);

    ASSERT_EQ(launcher->targets.size(), 2u);
    EXPECT_EQ(launcher->targets[0], "/tmp/Отчёт \"1\"; rm -rf ~.htm");
    EXPECT_EQ(launcher->targets[1], "http://example.org/?a=1&b=2");
}

} // namespace
