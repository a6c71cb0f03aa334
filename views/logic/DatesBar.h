#pragma once
// The week and channel boxes of the main frame's dates bar as the
// navigation tree fills and reads them. The frame implements it; tests
// record the calls.

#include <cstdint>
#include <ctime>
#include <vector>

class CKdBase;
class CKdLocale;

class DatesBar {
public:
    virtual ~DatesBar() = default;

    // One entry per week of the database's channel-days with programmes.
    virtual void FillWeeks(const CKdBase& database) = 0;
    // "Все каналы" and then the subscribed ones of these entries in order.
    virtual void FillChannels(const std::vector<const CKdLocale*>& entries) = 0;
    // The week that holds the time; 0 selects none.
    virtual void SelectWeek(std::time_t time) = 0;
    // Nothing changes for a channel the box does not hold; 0 "Все каналы".
    virtual void SelectChannel(std::uint16_t channel) = 0;
    // The Monday of the selected week and the selected channel, 0 for none.
    virtual void GetWeekAndChannel(std::time_t& monday, std::uint16_t& channel) const = 0;
};
