/*
 * Builds the programme trees from the database's channel-days and later completes them in place. A
 * fill walks Units() once, appends nodes at the end and sorts the channels afterwards. A refresh
 * instead looks each node up by its data value and inserts a missing one at its sorted place, so
 * it depends on the order the fill left behind. Both apply the same tests to a channel-day, and
 * both create nodes through the same Add methods, which keeps the data values comparable. A
 * refresh never removes nodes, even when a channel no longer fits.
 */
#include "views/logic/ProgrammeTreeFill.h"

#include <map>
#include <set>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "core/CKdTopic.h"
#include "core/CKdUnit.h"
#include "core/TvDate.h"
#include "views/logic/ChannelEntryTable.h"
#include "views/logic/ChannelIndex.h"
#include "views/logic/ProgrammeTreeTexts.h"
#include "views/logic/TreeImageLayout.h"

namespace {

constexpr long kUnknownFinishMinutes = 120;

bool IsExcluded(const CKdTopic& topic) { return (topic.GetFlags() & CKdTopic::kExcluded) != 0; }

// Where a new child goes among children ordered by `before`.
template <class Before>
std::size_t PlaceAmong(const TreeWidget& tree, TreeNode parent, Before before)
{
    // The predicate says whether the new node goes before the given child. The first such child
    // gives the index, so the children must already be sorted; a node that ranks equal to existing
    // ones lands after them.
    std::size_t index = 0;
    for (TreeNode child = tree.GetFirstChild(parent); child.IsOk(); child = tree.GetNextSibling(child), ++index) {
        if (before(child))
            return index;
    }
    return TreeWidget::kAtEnd;
}

} // namespace

ProgrammeTreeFill::ProgrammeTreeFill(TreeWidget& tree, const Context& context) : tree_(tree), context_(context) {}

bool ProgrammeTreeFill::IsOnAir(const CKdTopic& topic, std::time_t now, long rangeNowAfter)
{
    if (IsExcluded(topic))
        return false;
    const std::time_t start = topic.GetStart();
    // The division drops seconds toward zero, so with a range of 10 a start 659 seconds ahead
    // still counts as 10 minutes and one 660 seconds ahead does not. A start in the past gives
    // zero or less and passes any range that is not negative.
    const bool startsInRange = (start - now) / 60 <= rangeNowAfter;
    if (topic.GetFinish() != 0)
        return topic.GetFinish() > now && startsInRange;
    // Without a finish the age stands in for it: a start 7259 seconds ago is 120 whole minutes and
    // still on the air, 7260 seconds is 121 and over. A future start has age 0, leaving the
    // decision to the range.
    const std::time_t past = now > start ? (now - start) / 60 : 0;
    return past <= kUnknownFinishMinutes && startsInRange;
}

bool ProgrammeTreeFill::Counts(const CKdUnit& unit) const
{
    return !unit.Topics().empty() && context_.entries.IsSubscribed(context_.database, unit.GetChannel());
}

bool ProgrammeTreeFill::FitsRoot(const CKdUnit& unit, bool today) const
{
    if (!Counts(unit))
        return false;
    if (today)
        return unit.GetDay() == context_.today && HasProgrammeToday(unit);
    // The day window is wider than today because a programme's clock time may lie outside its own
    // day. Channel-days beyond it are turned down without a look at their programmes.
    return unit.GetDay() >= AddDays(context_.today, -1) && unit.GetDay() <= AddDays(context_.today, 2)
           && HasProgrammeOnAir(unit);
}

bool ProgrammeTreeFill::HasProgrammeOnAir(const CKdUnit& unit) const
{
    for (const CKdTopic* topic : unit.Topics()) {
        if (IsOnAir(*topic, context_.now, context_.rangeNowAfter))
            return true;
    }
    return false;
}

bool ProgrammeTreeFill::HasProgrammeToday(const CKdUnit& unit) const
{
    for (const CKdTopic* topic : unit.Topics()) {
        if (IsExcluded(*topic))
            continue;
        // An unknown finish counts as not ended. A finish equal to now still passes here, whereas
        // IsOnAir treats it as over.
        if (!context_.hideArchive || topic->GetFinish() == 0 || topic->GetFinish() >= context_.now)
            return true;
    }
    return false;
}

int ProgrammeTreeFill::LogoOf(std::uint16_t channel) const
{
    const auto position = context_.kernelChannels.Find(channel);
    // A channel the kernel does not list gets image -1 instead of a logo position.
    return position ? TreeImageLayout::LogoImage(*position) : -1;
}

// ---- nodes ----

TreeNode ProgrammeTreeFill::AddChannel(TreeNode parent, std::size_t index, std::uint16_t channel)
{
    // A channel without an entry still gets a node, with an empty title. The id stored as node
    // data is what sorting and lookup read back later.
    const CKdLocale* entry = context_.entries.Find(context_.database, channel);
    const int logo = LogoOf(channel);
    return tree_.Insert(parent, index, entry == nullptr ? std::string() : entry->GetTitle(), logo, logo, channel);
}

TreeNode ProgrammeTreeFill::AddWeek(TreeNode parent, std::size_t index, std::time_t day)
{
    // Any day of the week may be passed: the data is always reduced to its Monday, the key
    // WeekUnder searches for.
    return tree_.Insert(parent, index, ProgrammeTreeTexts::FormatWeekRangeText(day), TreeImageLayout::kRoot,
                        TreeImageLayout::kRootSelected, MondayOf(day));
}

TreeNode ProgrammeTreeFill::AddDay(TreeNode parent, std::size_t index, std::time_t day)
{
    return tree_.Insert(parent, index, ProgrammeTreeTexts::FormatDayText(day), TreeImageLayout::DayImage(day),
                        TreeImageLayout::DaySelectedImage(day), day);
}

void ProgrammeTreeFill::SortChannels(TreeNode parent)
{
    tree_.SortChildren(parent, [this](TreeNode a, TreeNode b) {
        return context_.entries.Compare(context_.database, static_cast<std::uint16_t>(tree_.GetData(a)),
                                        static_cast<std::uint16_t>(tree_.GetData(b)));
    });
}

TreeNode ProgrammeTreeFill::ChannelUnder(TreeNode parent, std::uint16_t channel)
{
    const TreeNode found = tree_.FindChildByData(parent, channel);
    if (found.IsOk())
        return found;
    // Compare above zero means the child ranks after the new channel, which therefore goes in
    // front of it.
    const std::size_t index = PlaceAmong(tree_, parent, [&](TreeNode child) {
        return context_.entries.Compare(context_.database, static_cast<std::uint16_t>(tree_.GetData(child)), channel) > 0;
    });
    return AddChannel(parent, index, channel);
}

TreeNode ProgrammeTreeFill::WeekUnder(TreeNode parent, std::time_t day)
{
    const std::time_t monday = MondayOf(day);
    const TreeNode found = tree_.FindChildByData(parent, monday);
    if (found.IsOk())
        return found;
    return AddWeek(parent, PlaceAmong(tree_, parent, [&](TreeNode child) { return tree_.GetData(child) > monday; }),
                   day);
}

TreeNode ProgrammeTreeFill::DayUnder(TreeNode parent, std::time_t day)
{
    const TreeNode found = tree_.FindChildByData(parent, day);
    if (found.IsOk())
        return found;
    return AddDay(parent, PlaceAmong(tree_, parent, [&](TreeNode child) { return tree_.GetData(child) > day; }), day);
}

TreeNode ProgrammeTreeFill::Root(bool today)
{
    const TreeNode root = tree_.GetFirstChild(TreeNode());
    // An existing root is returned as it is, so its text and data are not renewed by a refresh.
    if (root.IsOk())
        return root;
    return tree_.Append(TreeNode(), today ? ProgrammeTreeTexts::TodayRootText() : ProgrammeTreeTexts::NowRootText(),
                        TreeImageLayout::kRoot, TreeImageLayout::kRootSelected, today ? context_.today : 0);
}

// ---- fills ----

void ProgrammeTreeFill::FillRoot(bool today)
{
    const TreeNode root = Root(today);
    std::set<std::uint16_t> added;
    for (const auto& unit : context_.database.Units()) {
        // The set is asked first, which spares scanning the programmes of a channel already shown.
        // A channel-day that does not fit leaves its channel out of the set, so a later one can
        // still add it.
        if (added.count(unit->GetChannel()) == 0 && FitsRoot(*unit, today)) {
            added.insert(unit->GetChannel());
            AddChannel(root, TreeWidget::kAtEnd, unit->GetChannel());
        }
    }
    SortChannels(root);
    tree_.Expand(root);
}

void ProgrammeTreeFill::FillNow() { FillRoot(false); }

void ProgrammeTreeFill::FillToday() { FillRoot(true); }

void ProgrammeTreeFill::FillByDays()
{
    TreeNode week;
    std::time_t weekMonday = 0;
    TreeNode day;
    std::time_t dayValue = 0;
    std::set<std::uint16_t> channels;
    for (const auto& unit : context_.database.Units()) {
        if (!Counts(*unit))
            continue;
        // A new node starts whenever the day differs from the previous unit's, so the units must
        // come in day order; a day that returned later would get a second node. The finished day's
        // channels are sorted before moving on.
        if (!day.IsOk() || unit->GetDay() != dayValue) {
            if (day.IsOk())
                SortChannels(day);
            dayValue = unit->GetDay();
            if (!week.IsOk() || MondayOf(dayValue) != weekMonday) {
                week = AddWeek(TreeNode(), TreeWidget::kAtEnd, dayValue);
                weekMonday = MondayOf(dayValue);
            }
            day = AddDay(week, TreeWidget::kAtEnd, dayValue);
            channels.clear();
        }
        // The insertion succeeds only for the first unit of a channel on this day, which prevents
        // duplicate nodes.
        if (channels.insert(unit->GetChannel()).second)
            AddChannel(day, TreeWidget::kAtEnd, unit->GetChannel());
    }
    // The loop sorts a day only when the next one begins, so the last day is sorted here.
    if (day.IsOk())
        SortChannels(day);
}

void ProgrammeTreeFill::FillByChannels()
{
    struct Current {
        TreeNode channel;
        TreeNode week;
        std::time_t monday = 0;
        std::time_t lastDay = 0;
    };
    // Each channel keeps its own position, so units of different channels may alternate; only the
    // days within one channel have to ascend.
    std::map<std::uint16_t, Current> current;
    for (const auto& unit : context_.database.Units()) {
        if (!Counts(*unit))
            continue;
        Current& at = current[unit->GetChannel()];
        if (!at.channel.IsOk())
            at.channel = AddChannel(TreeNode(), TreeWidget::kAtEnd, unit->GetChannel());
        const std::time_t day = unit->GetDay();
        // lastDay means nothing until a week exists, hence the check of the week first.
        if (at.week.IsOk() && day == at.lastDay)
            continue;
        // Counted from the week's Monday, Sunday is 6 days on and stays in the week, while the
        // next Monday is 7 and opens a new one.
        if (!at.week.IsOk() || DaysBetween(at.monday, day) >= 7) {
            at.week = AddWeek(at.channel, TreeWidget::kAtEnd, day);
            at.monday = MondayOf(day);
        }
        AddDay(at.week, TreeWidget::kAtEnd, day);
        at.lastDay = day;
    }
    // The empty node stands for the top level, where this tree keeps its channels. Weeks and days
    // were appended in date order and need no sorting.
    SortChannels(TreeNode());
}

// ---- refresh ----

void ProgrammeTreeFill::RefreshRoot(const std::vector<CKdUnit*>& touched, bool today)
{
    // The root is made even when none of the touched units fits.
    const TreeNode root = Root(today);
    for (const CKdUnit* unit : touched) {
        if (unit != nullptr && FitsRoot(*unit, today))
            ChannelUnder(root, unit->GetChannel());
    }
}

void ProgrammeTreeFill::RefreshNow(const std::vector<CKdUnit*>& touched) { RefreshRoot(touched, false); }

void ProgrammeTreeFill::RefreshToday(const std::vector<CKdUnit*>& touched) { RefreshRoot(touched, true); }

void ProgrammeTreeFill::RefreshByDays(const std::vector<CKdUnit*>& touched)
{
    for (const CKdUnit* unit : touched) {
        if (unit == nullptr || !Counts(*unit))
            continue;
        const TreeNode week = WeekUnder(TreeNode(), unit->GetDay());
        // Parents are found or made from the outside in, since each lookup searches only the
        // children of the node before it.
        ChannelUnder(DayUnder(week, unit->GetDay()), unit->GetChannel());
    }
}

void ProgrammeTreeFill::RefreshByChannels(const std::vector<CKdUnit*>& touched)
{
    for (const CKdUnit* unit : touched) {
        if (unit == nullptr || !Counts(*unit))
            continue;
        const TreeNode channel = ChannelUnder(TreeNode(), unit->GetChannel());
        // The returned day node is not needed; the call matters for creating it if missing.
        DayUnder(WeekUnder(channel, unit->GetDay()), unit->GetDay());
    }
}
