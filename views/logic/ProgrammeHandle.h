#pragma once
// A programme as a grid row, a pending selection or a refresh list holds on
// to it without trusting that it still exists: merges, clean-ups and
// deletions free programmes while rows still name them. The handle keeps the
// programme's address with the channel-day and start it was taken at, and
// gives the programme back only while that channel-day still lists the same
// address at the same start. The address alone is never followed.

#include <cstdint>
#include <ctime>

class CKdBase;
class CKdTopic;

class ProgrammeHandle {
public:
    ProgrammeHandle() = default;
    // The programme must be alive now; null gives an empty handle.
    explicit ProgrammeHandle(CKdTopic* topic);

    bool IsEmpty() const { return topic_ == nullptr; }
    // Whether the handle was taken of this object; nothing is followed.
    bool Names(const CKdTopic* topic) const { return topic != nullptr && topic == topic_; }

    // The programme while the database still holds it as it was when the
    // handle was taken; null when it went, moved, or the handle is empty.
    CKdTopic* Resolve(const CKdBase* database) const;

    bool operator==(const ProgrammeHandle&) const = default;

private:
    CKdTopic* topic_ = nullptr;
    std::time_t day_ = 0;
    std::time_t start_ = 0;
    std::uint16_t channel_ = 0;
};
