/*
 * Checks how TopicChoice splits keywords between an available and a chosen tree and moves topics
 * between them. Both trees are sorted by group and by topic, and TopicList gives the chosen topics
 * in tree order.
 */
#include "options/logic/TopicChoice.h"

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;
using Lines = std::vector<std::string>;
using Place = TopicChoice::Place;

// Flattens a tree to one line per group, so that one comparison covers groups, topics and their
// order.
Lines Tree(const TwoLevelTree& tree)
{
    Lines lines;
    for (const auto& group : tree.Groups()) {
        std::string line = U(group.text) + ":";
        for (const auto& topic : group.leaves)
            line += " " + U(topic.text) + ",";
        lines.push_back(line);
    }
    return lines;
}

std::vector<WizardKeyword> Keywords()
{
    return {{W("космос"), W("Фантастика")}, {W("война"), W("История")},     {W("Мафия"), W("Криминал")},
            {W("немое кино"), ""},           {W("битва"), W("История")},     {W("роботы"), W("Фантастика")}};
}

TEST(TopicChoiceTest, KeywordsWithAGroupGoWhereTheTopicListSaysUnderTheirGroupsInOrder)
{
    // "мафия" finds the keyword "Мафия" despite the different case, and the result keeps the
    // keyword's own spelling. "немое кино" has no group, so it is in neither tree nor in the list.
    const TopicChoice choice(Keywords(), {W("мафия"), W("роботы"), W("немое кино")});
    EXPECT_EQ(Tree(choice.Available()), (Lines {"История: битва, война,", "Фантастика: космос,"}));
    EXPECT_EQ(Tree(choice.Chosen()), (Lines {"Криминал: Мафия,", "Фантастика: роботы,"}));
    EXPECT_EQ(choice.TopicList(), (Lines {W("Мафия"), W("роботы")}));
}

TEST(TopicChoiceTest, MovingATopicTakesItsGroupAlongAndLeavesNoEmptyGroup)
{
    TopicChoice choice(Keywords(), {W("роботы")});
    // A Place is a group index and a topic index. The argument refers to the tree the topic
    // leaves, the result to where it lands in the other one.
    EXPECT_EQ(choice.Choose(Place {2, 0}), (Place {0, 0}));  // космос to a group that exists
    EXPECT_EQ(choice.Choose(Place {0, 1}), (Place {0, 0}));  // война opens История
    EXPECT_EQ(Tree(choice.Chosen()), (Lines {"История: война,", "Фантастика: космос, роботы,"}));
    EXPECT_EQ(Tree(choice.Available()), (Lines {"История: битва,", "Криминал: Мафия,"}));
    EXPECT_EQ(choice.Unchoose(Place {0, 0}), (Place {0, 1}));  // война back beside битва
    EXPECT_EQ(Tree(choice.Chosen()), (Lines {"Фантастика: космос, роботы,"}));
    // No group 5 exists, so nothing is moved and no place is returned.
    EXPECT_EQ(choice.Choose(Place {5, 0}), std::nullopt);
    EXPECT_EQ(choice.TopicList(), (Lines {W("космос"), W("роботы")}));
}

} // namespace
