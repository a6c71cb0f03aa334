/*
 * Checks both directions between the stored path and the shown one: an empty path is shown as the
 * default file.
 */
#include "options/logic/CommonDatabasePath.h"

#include <gtest/gtest.h>

namespace {

TEST(CommonDatabasePathTest, TheDefaultIsShownForNoPathButNeverStored)
{
    const CommonDatabasePath path("/k/Databases/");
    EXPECT_EQ(path.Shown(""), "/k/Databases/CommonDb.kdm");
    EXPECT_EQ(path.Shown("/srv/common.kdm"), "/srv/common.kdm");
    struct Case {
        const char* kernel;
        const char* edited;
        const char* applied;
    };
    // The default goes back as empty only if the kernel's path was empty before. Entered over
    // another path it is a real change and is kept.
    const Case cases[] = {
        {"", "/k/Databases/CommonDb.kdm", ""},
        {"", "/srv/common.kdm", "/srv/common.kdm"},
        {"/srv/common.kdm", "/k/Databases/CommonDb.kdm", "/k/Databases/CommonDb.kdm"},
        {"/srv/common.kdm", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(path.Applied(c.kernel, c.edited), c.applied) << c.kernel << " edited to " << c.edited;
}

} // namespace
