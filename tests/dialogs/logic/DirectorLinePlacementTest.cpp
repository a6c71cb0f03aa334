#include "dialogs/logic/DirectorLinePlacement.h"

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::W;
using Kind = DirectorLinePlacement::Kind;

TEST(DirectorLinePlacementTest, ShortFormIsTheTrimmedTextBeforeTheSlash)
{
    struct Case {
        const char* line;
        const char* shortForm; // null: none
    };
    const Case cases[] = {
        {"Иванов, Иван / Ivanov, Ivan", "Иванов, Иван"},
        // No blank before the slash: no letter is lost.
        {"Иванов/Ivanov", "Иванов"},
        {"  Иванов   /  Ivanov", "Иванов"},
        {"Иванов / Ivanov / Iwanow", "Иванов"},
        // Nothing before the slash, or no slash at all.
        {"/Ivanov", nullptr},
        {"   / Ivanov", nullptr},
        {"Иванов", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> form = DirectorLinePlacement::ShortForm(W(c.line));
        if (c.shortForm == nullptr)
            EXPECT_FALSE(form) << c.line;
        else
            EXPECT_EQ(form.value_or("?"), W(c.shortForm)) << c.line;
    }
}

TEST(DirectorLinePlacementTest, FirstListedLineThatNamesTheSameDirector)
{
    const std::vector<std::string> listed = {W("Петров, Пётр"), W("Иванов, Иван / Ivanov, Ivan"), W("Сидоров"),
                                             W("/Nobody")};
    struct Case {
        const char* line;
        DirectorLinePlacement::Match match;
    };
    const Case cases[] = {
        {"ПЕТРОВ, ПЁТР", {Kind::AlreadyListed, 0}},
        {"иванов, иван / ivanov, ivan", {Kind::AlreadyListed, 1}},
        // The fuller form is listed.
        {"Иванов, Иван", {Kind::AlreadyListed, 1}},
        // The listed line is the short form of the new one.
        {"Сидоров / Sidorov", {Kind::ReplacesShort, 2}},
        {"Сидоров/Sidorov", {Kind::ReplacesShort, 2}},
        {"петров, пётр/Petrov", {Kind::ReplacesShort, 0}},
        // A prefix is not a short form, and an empty short form names nobody.
        {"Сидоро", {Kind::New, 0}},
        {"Иванов", {Kind::New, 0}},
        {"/Sidorov", {Kind::New, 0}},
        {"", {Kind::New, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectorLinePlacement::Find(listed, W(c.line)), c.match) << c.line;
    EXPECT_EQ(DirectorLinePlacement::Find({}, W("Иванов")).kind, Kind::New);
}

} // namespace
