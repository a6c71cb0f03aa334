/*
 * Exercises the model behind one channel's parameters: the sources that serve the channel, each
 * with a time offset and a blocked flag, and a default offset for the channel. Selecting a source
 * gives it a condition if it has none, the setters then change the selected one, and
 * TakeConditions returns those worth keeping.
 */
#include "dialogs/logic/ChannelParameters.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/DialogKernel.h"

namespace {

using kd::test::DialogKernel;
using kd::test::SourceId;
using kd::test::U;
using kd::test::W;

using Lines = std::vector<std::string>;

// "Альфа" and "Бета" serve channel 5; "Вега" does too but is withdrawn,
// "Гамма" serves another channel. "Бета" has a condition of +0:30.
class ChannelParametersTest : public ::testing::Test {
protected:
    ChannelParametersTest()
    {
        world.Source("AAAA", "Альфа", KD_DATA_PROGRAMS, {5});
        world.Source("BBBB", "Бета", KD_DATA_PROGRAMS, {4, 5});
        world.Source("CCCC", "Вега", KD_DATA_PROGRAMS, {5}).SetRating(0);
        world.Source("DDDD", "Гамма", KD_DATA_PROGRAMS, {6});
    }
    ChannelParameters Make(std::int32_t defaultMinutes)
    {
        // Only "Бета" is given a condition, so "Альфа" shows what happens to a source without one.
        return ChannelParameters(world.kernel, 5, {CKdCondition(5, SourceId("BBBB"), 30, 0)}, W("Пятый"),
                                 W("Пятый"), defaultMinutes);
    }
    static Lines LinesOf(const ChannelParameters& model)
    {
        Lines lines;
        for (std::size_t i = 0; i < model.GetSources().size(); ++i)
            lines.push_back(U(model.LineText(i)));
        return lines;
    }
    static std::vector<std::string> Kept(ChannelParameters& model)
    {
        // Each condition becomes "source minutes", with " blocked" added when its flag is not
        // zero.
        std::vector<std::string> kept;
        for (const CKdCondition& condition : model.TakeConditions())
            kept.push_back(CKdCondition::ExpertIdText(condition.GetExpert()) + " " +
                           std::to_string(condition.GetMinutes()) + (condition.GetBlocked() != 0 ? " blocked" : ""));
        return kept;
    }

    DialogKernel world;
};

TEST_F(ChannelParametersTest, LinesShowBlockedSourcesAndOffsetsOffTheDefault)
{
    ChannelParameters model = Make(0);
    EXPECT_EQ(LinesOf(model), (Lines {"Альфа", "Бета [+0:30]"}));
    EXPECT_EQ(model.GetCurrent(), nullptr) << "a source never selected has no condition";

    // Selecting makes the missing condition for channel 5, starting at the default of 0 minutes.
    model.Select(0);
    ASSERT_NE(model.GetCurrent(), nullptr);
    EXPECT_EQ(model.GetCurrent()->GetMinutes(), 0);
    EXPECT_EQ(model.GetCurrent()->GetChannel(), 5);
    model.SetSourceMinutes(-90);
    EXPECT_EQ(LinesOf(model), (Lines {"Альфа [-1:30]", "Бета [+0:30]"}));
    // The blocked mark takes the place of the offset in the line, although -90 minutes had been
    // set before.
    model.SetBlocked(true);
    EXPECT_EQ(LinesOf(model), (Lines {"Альфа [блокирован]", "Бета [+0:30]"}));
    model.Select(1);
    EXPECT_EQ(model.GetCurrent()->GetMinutes(), 30) << "the given condition";
}

TEST_F(ChannelParametersTest, ChangingTheDefaultMovesTheSourcesThatHadIt)
{
    ChannelParameters model = Make(0);
    model.Select(0);
    // The condition of "Альфа" stood at the old default of 0 and moves along to 60. "Бета" differs
    // from it and keeps 30, shown as its own offset and not as a difference from 60.
    model.SetDefaultMinutes(60);
    EXPECT_EQ(model.GetCurrent()->GetMinutes(), 60);
    EXPECT_EQ(LinesOf(model), (Lines {"Альфа", "Бета [+0:30]"}));
    model.SetDefaultMinutes(30);
    EXPECT_EQ(LinesOf(model), (Lines {"Альфа", "Бета"})) << "Бета keeps its own 30, now the default";
    EXPECT_EQ(model.GetCurrent()->GetMinutes(), 30);
}

TEST_F(ChannelParametersTest, OnlyBlockedConditionsAndThoseOffTheDefaultAreReturned)
{
    ChannelParameters model = Make(0);
    model.Select(0); // Альфа at the default: dropped
    EXPECT_EQ(Kept(model), (std::vector<std::string> {"BBBB 30"}));

    ChannelParameters blocked = Make(30);
    // The offset of 30 equals the default here, so the blocked flag alone keeps this condition.
    // "Альфа", selected afterwards, is at the default and unblocked, and is dropped.
    blocked.Select(1);
    blocked.SetBlocked(true);
    blocked.Select(0);
    EXPECT_EQ(Kept(blocked), (std::vector<std::string> {"BBBB 30 blocked"}));
}

} // namespace
