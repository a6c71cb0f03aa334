#pragma once
// What the programme grid shows for the node selected in a programme tree,
// by tab and depth: the channel (0 all), the date and the kind of list, and
// what the tree and the dates bar take from the node: the selected day and
// channel, the week whose weekdays the bar offers, and whose children make
// the bar's channel list.

#include <cstdint>
#include <ctime>

class TreeGridRequest {
public:
    // The node whose children the channel box lists.
    enum class ChannelBox { Unchanged, NodeChildren, ParentChildren };

    std::uint16_t channel = 0;
    std::time_t date = 0;
    int kind = 0;
    std::time_t selectedDay = 0;
    std::uint16_t selectedChannel = 0;
    // The Monday of the week, 0 when none is known.
    std::time_t week = 0;
    ChannelBox channels = ChannelBox::Unchanged;

    bool operator==(const TreeGridRequest&) const = default;

    // The node's value, its top-level ancestor's (its own at depth 1) and
    // its parent's; depth 1 at the top, 0 for no node (an empty list).
    static TreeGridRequest For(int tab, int depth, std::int64_t value, std::int64_t top, std::int64_t parent,
                               bool fullWeekInGrid, std::time_t today);
};
