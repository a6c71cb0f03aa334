#pragma once
// The navigation tree's four programme trees and their completion after a
// merge: the channels on the air now under "Сейчас в эфире", the channels
// of today under "Сегодня в эфире", weeks, days and channels ("По дням"),
// and channels with their weeks and days ("По каналам"). Only channel-days
// that hold programmes of a subscribed channel count; a channel stands at
// most once under one parent; channel nodes are in the order of
// ChannelEntryTable::Compare, weeks and days in date order. Week nodes hold
// their Monday, day nodes their day, channel nodes their channel id, the
// today root today.

#include <cstdint>
#include <ctime>
#include <vector>

#include "views/logic/TreeWidget.h"

class CKdBase;
class CKdTopic;
class CKdUnit;
class ChannelEntryTable;
class ChannelIndex;

class ProgrammeTreeFill {
public:
    struct Context {
        const CKdBase& database;
        const ChannelEntryTable& entries;
        // The kernel's channels, for the logos.
        const ChannelIndex& kernelChannels;
        std::time_t now;
        // The current television day.
        std::time_t today;
        // Minutes before its start a programme counts as on the air.
        long rangeNowAfter;
        // "Сегодня" leaves out channels whose programmes have all ended.
        bool hideArchive;
    };

    ProgrammeTreeFill(TreeWidget& tree, const Context& context);

    // Into an empty tree.
    void FillNow();
    void FillToday();
    void FillByDays();
    void FillByChannels();

    // The nodes the touched channel-days add to a tree of that kind, each
    // inserted at its place; what the tree holds stays.
    void RefreshNow(const std::vector<CKdUnit*>& touched);
    void RefreshToday(const std::vector<CKdUnit*>& touched);
    void RefreshByDays(const std::vector<CKdUnit*>& touched);
    void RefreshByChannels(const std::vector<CKdUnit*>& touched);

    // A programme not excluded and on the air: with a finish, one that has
    // not ended and starts within rangeNowAfter minutes; without one, one
    // that started at most 120 whole minutes ago or starts within the range.
    static bool IsOnAir(const CKdTopic& topic, std::time_t now, long rangeNowAfter);

private:
    bool Counts(const CKdUnit& unit) const;
    // Whether the channel-day puts its channel under the today or the now root.
    bool FitsRoot(const CKdUnit& unit, bool today) const;
    bool HasProgrammeOnAir(const CKdUnit& unit) const;
    bool HasProgrammeToday(const CKdUnit& unit) const;
    int LogoOf(std::uint16_t channel) const;

    TreeNode AddChannel(TreeNode parent, std::size_t index, std::uint16_t channel);
    TreeNode AddWeek(TreeNode parent, std::size_t index, std::time_t day);
    TreeNode AddDay(TreeNode parent, std::size_t index, std::time_t day);
    void SortChannels(TreeNode parent);
    // The child of that value, else a new one where the order puts it.
    TreeNode ChannelUnder(TreeNode parent, std::uint16_t channel);
    TreeNode WeekUnder(TreeNode parent, std::time_t day);
    TreeNode DayUnder(TreeNode parent, std::time_t day);
    // The root of the now or today tree, made when missing.
    TreeNode Root(bool today);
    void FillRoot(bool today);
    void RefreshRoot(const std::vector<CKdUnit*>& touched, bool today);

    TreeWidget& tree_;
    Context context_;
};
