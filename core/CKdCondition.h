#pragma once
// One per-source rule of a channel entry: for one expert and the entry's
// channel, a time shift in minutes and whether the expert's programmes of
// this channel are not taken at all.

#include <cstdint>
#include <string>

#include "platform/archive/SerialObject.h"
#include "platform/xml/XmlNode.h"

class KernelLookup;

class CKdCondition : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdCondition)
public:
    CKdCondition() = default;
    CKdCondition(const CKdCondition&) = default;
    CKdCondition& operator=(const CKdCondition&) = default;
    CKdCondition(std::uint16_t channel, std::uint32_t expert, std::int32_t minutes, std::int32_t blocked);

    std::uint16_t GetChannel() const { return channel_; }
    void SetChannel(std::uint16_t channel) { channel_ = channel; }
    // Four characters packed, highest byte first.
    std::uint32_t GetExpert() const { return expert_; }
    void SetExpert(std::uint32_t expert) { expert_ = expert; }
    std::int32_t GetMinutes() const { return minutes_; }
    void SetMinutes(std::int32_t minutes) { minutes_ = minutes; }
    // Non-zero: the expert's programmes of this channel are not taken.
    std::int32_t GetBlocked() const { return blocked_; }
    void SetBlocked(std::int32_t blocked) { blocked_ = blocked; }

    // u16 channel, u32 expert, i32 minutes, i32 blocked.
    void Serialize(kd::Archive& archive) override;

    // <Condition Expert="..." Minutes="..." Blocked="..."/>, no line feed.
    std::string GetXml() const;
    // Checks the element's Expert, Minutes and Blocked attributes; only with
    // apply does it take them. False when the element is refused, also when
    // it has no Expert.
    bool LoadXml(const kd::XmlNode& element, const KernelLookup& kernel, bool apply);

    // The id as the XML writes it: the characters from the highest non-zero
    // byte down, a zero byte below it as a blank.
    static std::string ExpertIdText(std::uint32_t expert);

private:
    std::uint16_t channel_ = 0;
    std::uint32_t expert_ = 0;
    std::int32_t minutes_ = 0;
    std::int32_t blocked_ = 0;
};
