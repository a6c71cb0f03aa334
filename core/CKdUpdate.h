#pragma once
// A notice that new programmes arrived for one channel and day, handed by the
// merge of a delivery to the new-programmes alert. Never stored.

#include <cstdint>
#include <ctime>

class CKdUpdate {
public:
    CKdUpdate(std::time_t day, std::uint16_t channel) : day_(day), channel_(channel) {}

    std::time_t GetDay() const { return day_; }
    std::uint16_t GetChannel() const { return static_cast<std::uint16_t>(channel_); }

private:
    std::time_t day_;
    std::uint32_t channel_; // a 16-bit id
};
