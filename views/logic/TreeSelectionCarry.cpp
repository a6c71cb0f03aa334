/*
 * Carries a selection over a refill of the tree in two calls: Collect reads the old tree while it
 * still stands, and Find walks the new one with the levels collected. Both need the same pair of
 * tabs, because the order of the levels depends on it. StepsFor turns them into lookups from the
 * top down, choosing text or value for each. PathTexts and FindPath do similar work for a path
 * kept as texts alone.
 */
#include "views/logic/TreeSelectionCarry.h"

#include "views/logic/ProgrammeTreeTexts.h"
#include "views/logic/ProgrammeTreeTabs.h"

namespace {

using Level = TreeSelectionCarry::Level;
using Tabs = ProgrammeTreeTabs;

// One level of the lookup, from the top down.
struct Step {
    bool byData = false;
    std::string text;
    std::int64_t data = 0;
};

Step ByText(const Level& level) { return {false, level.text, 0}; }
Step ByData(const Level& level) { return {true, std::string(), level.data}; }

bool FromRootTab(int tab) { return tab == Tabs::kNow || tab == Tabs::kToday; }

std::vector<Step> StepsFor(int from, int to, const std::vector<Level>& c)
{
    const std::size_t n = c.size();
    std::vector<Step> steps;
    if (to == Tabs::kByDays) {
        if (from == Tabs::kByChannels) {
            // Channel, week and day: the week and the day by their texts,
            // then the channel by its id.
            if (n == 3)
                steps = {ByText(c[1]), ByText(c[0]), ByData(c[2])};
            else if (n == 2)
                steps = {ByText(c[0])};
            // The levels are day, week, channel here. A selected week (n = 2) carries the week
            // alone; a selected channel (n = 1) gives no steps, as the target tree starts with
            // weeks.
            return steps;
        }
        // The deepest level is matched by value and those above it by text: channel, day, week
        // becomes week, day, channel. When no channel was collected, the deepest level is the day
        // or the week itself.
        for (std::size_t i = n; i > 1; --i)
            steps.push_back(ByText(c[i - 1]));
        if (n > 0)
            steps.push_back(ByData(c[0]));
        return steps;
    }
    // Nothing is carried to "Сейчас" or "Сегодня", so Find returns no node for them.
    if (to != Tabs::kByChannels)
        return steps;
    if (from == Tabs::kByChannels) {
        // Level by level by the texts; with all three levels the channel by
        // its id.
        for (std::size_t i = n; i > 0; --i)
            steps.push_back(ByText(c[i - 1]));
        // The reversal has put the channel, c[2], in front.
        if (n == 3)
            steps.front() = ByData(c[2]);
        return steps;
    }
    if (n != 3)
        return steps;
    // Collect added the week before the day for this target, so the levels already run from the
    // top down. With only the root selected there are two levels, and the check above has
    // returned.
    if (FromRootTab(from))
        return {ByText(c[0]), ByText(c[1]), ByText(c[2])};
    // From "По дням": channel, day and week.
    return {ByData(c[0]), ByText(c[2]), ByText(c[1])};
}

} // namespace

std::vector<Level> TreeSelectionCarry::Collect(const TreeWidget& tree, int from, int to, std::time_t today)
{
    std::vector<Level> levels;
    for (TreeNode node = tree.GetSelection(); node.IsOk(); node = tree.GetParent(node)) {
        // The root is recognised by its missing parent and left before it is stored, so a selected
        // root adds no level of its own.
        if (FromRootTab(from) && !tree.GetParent(node).IsOk())
            break;
        levels.push_back({tree.GetText(node), tree.GetData(node)});
    }
    if (FromRootTab(from)) {
        const Level day {ProgrammeTreeTexts::FormatDayText(today), today};
        const Level week {ProgrammeTreeTexts::FormatWeekRangeText(today), today};
        // Day before week keeps the deepest-first order that StepsFor reverses for this tab; the
        // other branch adds them in the order its steps use.
        if (to == Tabs::kByDays) {
            levels.push_back(day);
            levels.push_back(week);
        } else if (to == Tabs::kByChannels) {
            levels.push_back(week);
            levels.push_back(day);
        }
    }
    return levels;
}

TreeNode TreeSelectionCarry::Find(const TreeWidget& tree, int from, int to, const std::vector<Level>& levels)
{
    TreeNode found;
    for (const Step& step : StepsFor(from, to, levels)) {
        const TreeNode child = step.byData ? tree.FindChildByData(found, step.data) : tree.FindChildByText(found, step.text);
        // A failed step keeps the node reached so far, so a missing day still leaves its week
        // selected.
        if (!child.IsOk())
            break;
        found = child;
    }
    return found;
}

std::vector<std::string> TreeSelectionCarry::PathTexts(const TreeWidget& tree, TreeNode node)
{
    std::vector<std::string> texts;
    for (; node.IsOk(); node = tree.GetParent(node))
        texts.push_back(tree.GetText(node));
    return texts;
}

TreeNode TreeSelectionCarry::FindPath(const TreeWidget& tree, const std::vector<std::string>& path)
{
    TreeNode found;
    for (auto text = path.rbegin(); text != path.rend(); ++text) {
        found = tree.FindChildByText(found, *text);
        // Unlike in Find, a partial match is thrown away; an empty path gives none as well.
        if (!found.IsOk())
            return TreeNode();
    }
    return found;
}
