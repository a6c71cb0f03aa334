#pragma once
// The database's entry for one kernel channel: whether the user subscribed to
// it, its place in the user's order, the title shown, a time shift for the
// whole channel and the per-source rules.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CKdCondition.h"
#include "platform/archive/SerialObject.h"
#include "platform/xml/XmlNode.h"

class CKdExpert;
class CKdKernel;
class KernelLookup;

class CKdLocale : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdLocale)
public:
    static constexpr std::uint8_t kSubscribed = 0x01;
    // A child channel of the kernel channel is subscribed; derived, cleared
    // on loading.
    static constexpr std::uint8_t kChildSubscribed = 0x02;
    // The user set the title; the kernel's title does not replace it.
    static constexpr std::uint8_t kUserTitle = 0x04;

    // Channel ids index tables of this many slots.
    static constexpr std::uint32_t kChannelSlots = 9999;

    CKdLocale() = default;
    CKdLocale(std::uint16_t channel, std::string title, std::int32_t minutes, bool subscribed,
              std::int32_t order);
    CKdLocale(const CKdLocale&) = delete;
    CKdLocale& operator=(const CKdLocale&) = delete;

    std::uint16_t GetChannel() const { return channel_; }
    void SetChannel(std::uint16_t channel) { channel_ = channel; }
    std::string GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    std::uint8_t GetFlags() const { return flags_; }
    void SetFlags(std::uint8_t flags) { flags_ = flags; }
    bool IsSubscribed() const { return (flags_ & kSubscribed) != 0; }
    std::int32_t GetMinutes() const { return minutes_; }
    void SetMinutes(std::int32_t minutes) { minutes_ = minutes; }
    std::int32_t GetOrder() const { return order_; }
    void SetOrder(std::int32_t order) { order_ = order; }

    // Kernel channels that list this one among their children; derived, not
    // stored.
    std::vector<std::uint16_t>& Parents() { return parents_; }
    const std::vector<std::uint16_t>& Parents() const { return parents_; }

    std::vector<std::unique_ptr<CKdCondition>>& Conditions() { return conditions_; }
    const std::vector<std::unique_ptr<CKdCondition>>& Conditions() const { return conditions_; }

    // Whether the expert can deliver this channel: the kernel has it
    // available, the expert serves it and no condition blocks the expert.
    bool MayComeFrom(const CKdExpert& expert, const CKdKernel& kernel) const;

    // u16 channel, string title, i32 minutes, i32 order, u8 flags, the
    // conditions as an object array. Loading refuses a channel id outside
    // the channel tables and a missing condition.
    void Serialize(kd::Archive& archive) override;

    // The Channel element: self-closing without conditions, else one line per
    // condition indented by two blanks; no trailing line feed.
    std::string GetXml() const;
    // Checks the element's attributes and its Condition children against the
    // kernel; only with apply does it take them (the old conditions are
    // dropped first). False when the element is refused, also when it has
    // no ID.
    bool LoadXml(const kd::XmlNode& element, const KernelLookup& kernel, bool apply);

private:
    std::uint16_t channel_ = 0;
    std::string title_;
    std::uint8_t flags_ = 0;
    std::int32_t minutes_ = 0;
    std::int32_t order_ = 0;
    std::vector<std::uint16_t> parents_;
    std::vector<std::unique_ptr<CKdCondition>> conditions_;
};
