/*
 * Checks which field ProxyPageCheck::Check reports for typed proxy settings, or that it reports
 * none.
 */
#include "options/logic/ProxyPageCheck.h"

#include <gtest/gtest.h>

namespace {

using Field = ProxyPageCheck::Field;

TEST(ProxyPageCheckTest, AProxySwitchedOnNeedsServerPortAndForALoginAUser)
{
    struct Case {
        ProxyPageCheck::Typed typed;
        std::optional<Field> refused;
    };
    // Only the first bad field is reported, in the order server, port, user: the third row has all
    // three wrong and yields Server. Port 0, an empty port and 65536 are refused, while 65535
    // passes and lets the check go on to the missing user.
    const Case cases[] = {
        {{true, "proxy.local", "3128", false, ""}, std::nullopt},
        {{true, "proxy.local", "3128", true, "ann"}, std::nullopt},
        {{true, "", "0", true, ""}, Field::Server},
        {{true, "proxy.local", "0", true, ""}, Field::Port},
        {{true, "proxy.local", "", false, ""}, Field::Port},
        {{true, "proxy.local", "65536", false, ""}, Field::Port},
        {{true, "proxy.local", "65535", true, ""}, Field::User},
        // Switched off, nothing is checked.
        {{false, "", "x", true, ""}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProxyPageCheck::Check(c.typed), c.refused)
            << c.typed.server << ":" << c.typed.port << " " << c.typed.user;
}

} // namespace
