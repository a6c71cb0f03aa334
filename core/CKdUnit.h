#pragma once
// One channel-day: the programmes of one channel on one programme day,
// sorted by start time, with the experts that delivered programmes and
// announcements for it. Channel-days of one channel are chained by day
// through their next unit. The database owns the channel-days and the
// programmes; a channel-day only refers to them.

#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/archive/SerialObject.h"

class CKdTopic;

class CKdUnit : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdUnit)
public:
    CKdUnit() = default;
    CKdUnit(std::time_t day, std::uint16_t channel);

    CKdUnit(const CKdUnit&) = delete;
    CKdUnit& operator=(const CKdUnit&) = delete;

    // The programme day as stored for programmes.
    std::time_t GetDay() const { return day_; }
    void SetDay(std::time_t day) { day_ = day; }
    std::uint16_t GetChannel() const { return static_cast<std::uint16_t>(channel_); }
    // The same channel's channel-day with the next later day; null for the last.
    CKdUnit* GetNext() const { return next_; }
    void SetNext(CKdUnit* next) { next_ = next; }

    std::vector<CKdTopic*>& Topics() { return topics_; }
    const std::vector<CKdTopic*>& Topics() const { return topics_; }
    std::vector<std::uint32_t>& TopicSources() { return topicSources_; }
    const std::vector<std::uint32_t>& TopicSources() const { return topicSources_; }
    std::vector<std::uint32_t>& AnnouncementSources() { return announcementSources_; }
    const std::vector<std::uint32_t>& AnnouncementSources() const { return announcementSources_; }

    // Whether the expert is among the programme sources (programmes) or the
    // announcement sources.
    bool HasSource(std::uint32_t expertId, bool programmes) const;

    // A channel id from a file fails the load when it does not fit the tables.
    void Serialize(kd::Archive& archive) override;

private:
    std::time_t day_ = 0;
    std::uint32_t channel_ = 0; // a 16-bit id
    CKdUnit* next_ = nullptr;
    std::vector<CKdTopic*> topics_;
    std::vector<std::uint32_t> topicSources_;
    std::vector<std::uint32_t> announcementSources_;
};
