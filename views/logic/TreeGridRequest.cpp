/*
 * Maps the selected tree node to the list the grid shows and to what the dates bar takes over. The
 * tab and depth decide whether value, top and parent are read as a channel id or as a time. Fields
 * that a branch leaves alone keep their defaults, so channel 0 means all channels and week 0 means
 * none known.
 */
#include "views/logic/TreeGridRequest.h"

#include "core/TvDate.h"
#include "views/logic/ProgrammeTreeTabs.h"
#include "views/logic/TreeGrid.h"

TreeGridRequest TreeGridRequest::For(int tab, int depth, std::int64_t value, std::int64_t top, std::int64_t parent,
                                     bool fullWeekInGrid, std::time_t today)
{
    TreeGridRequest r;
    // Without a node the untouched request goes back: channel 0, date 0 and kind 0, which is the
    // empty list.
    if (depth < 1)
        return r;
    const auto channelOf = [](std::int64_t data) { return static_cast<std::uint16_t>(data); };
    const auto timeOf = [](std::int64_t data) { return static_cast<std::time_t>(data); };
    switch (tab) {
    case ProgrammeTreeTabs::kNow:
    case ProgrammeTreeTabs::kToday:
        r.kind = tab == ProgrammeTreeTabs::kNow ? TreeGrid::kNow : TreeGrid::kDay;
        // The list's date for "Сегодня" is the root node's value; the today argument sets only the
        // selected day and the week.
        r.date = tab == ProgrammeTreeTabs::kNow ? 0 : timeOf(top);
        if (depth == 1) {
            r.channels = ChannelBox::NodeChildren;
        } else {
            r.channel = channelOf(value);
            r.selectedChannel = r.channel;
        }
        r.selectedDay = today;
        r.week = MondayOf(today);
        break;
    case ProgrammeTreeTabs::kByDays:
        if (depth == 1) {
            if (fullWeekInGrid) {
                r.date = timeOf(value);
                r.kind = TreeGrid::kWeek;
            } else {
                // The date stays 0 here, but the week is still set below, so the bar can offer its
                // weekdays.
                r.kind = TreeGrid::kDay;
            }
            r.week = timeOf(value);
        } else if (depth == 2) {
            r.date = timeOf(value);
            r.kind = TreeGrid::kDay;
            r.selectedDay = r.date;
            r.channels = ChannelBox::NodeChildren;
            r.week = timeOf(top);
        } else {
            // A channel under a day under a week: the parent gives the day, the top node the week,
            // and the channel box lists this node's siblings.
            r.channel = channelOf(value);
            r.date = timeOf(parent);
            r.kind = TreeGrid::kDay;
            r.selectedDay = r.date;
            r.selectedChannel = r.channel;
            r.channels = ChannelBox::ParentChildren;
            r.week = timeOf(top);
        }
        break;
    case ProgrammeTreeTabs::kByChannels:
        r.channel = channelOf(top);
        r.selectedChannel = r.channel;
        if (depth == 1) {
            r.kind = TreeGrid::kWeek;
        } else {
            r.date = timeOf(value);
            // Depth 2 is a week and depth 3 a day; either way the node's value is both the list's
            // date and the selected day.
            r.kind = depth == 2 ? TreeGrid::kWeek : TreeGrid::kDay;
            r.selectedDay = r.date;
        }
        break;
    default:
        break;
    }
    return r;
}
