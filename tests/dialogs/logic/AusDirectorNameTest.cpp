/*
 * Checks how a stored director's name is split into surname and first name and joined again with a
 * comma and a space.
 */
#include "dialogs/logic/AusDirectorName.h"

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::W;

TEST(AusDirectorNameTest, SplitsAtTheFirstCommaAndJoinsTrimmed)
{
    struct Case {
        const char* stored;
        const char* surname;
        const char* firstName;
    };
    // Further commas stay in the first name. A missing part becomes an empty string, whichever
    // side it is on.
    const Case cases[] = {
        {"Тарковский, Андрей", "Тарковский", "Андрей"},
        {"  Тарковский ,  Андрей  ", "Тарковский", "Андрей"},
        {"Тарковский", "Тарковский", ""},
        {"Тарковский,", "Тарковский", ""},
        {"Иванов, Иван, младший", "Иванов", "Иван, младший"},
        {", Андрей", "", "Андрей"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const AusDirectorName name = AusDirectorName::Split(W(c.stored));
        EXPECT_EQ(name.surname, W(c.surname)) << c.stored;
        EXPECT_EQ(name.firstName, W(c.firstName)) << c.stored;
    }
    EXPECT_EQ((AusDirectorName {W(" Тарковский "), W(" Андрей ")}.Trimmed().Join()), W("Тарковский, Андрей"));
    // An empty first name brings no comma, so a lone surname survives splitting and joining
    // unchanged.
    EXPECT_EQ((AusDirectorName {W("Тарковский"), ""}.Join()), W("Тарковский"));
}

} // namespace
