#pragma once
// One announcement of the programme job: a programme's description as a
// listing delivered it, for the channel and start it announces. The job keeps
// its announcements from cycle to cycle until the delivery preparation turns
// them into reviews. Texts are Windows-1251.

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>

class CKdAnnounce {
public:
    CKdAnnounce(std::time_t time, std::uint16_t channel, std::string title, std::string text, std::uint32_t source)
        : time_(time), channel_(channel), title_(std::move(title)), text_(std::move(text)), source_(source)
    {
    }

    // The start of the programme it announces.
    std::time_t GetTime() const { return time_; }
    void SetTime(std::time_t time) { time_ = time; }
    std::uint16_t GetChannel() const { return channel_; }
    void SetChannel(std::uint16_t channel) { channel_ = channel; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetText() const { return text_; }
    // The delivering expert's id, 0 when unknown.
    std::uint32_t GetSource() const { return source_; }
    // Made by a reader for a related channel of the listed one.
    bool IsCopy() const { return copy_; }
    void SetCopy(bool copy) { copy_ = copy; }

    // Two announcements are one when they announce one start on one channel
    // from one source.
    bool operator==(const CKdAnnounce& other) const
    {
        return time_ == other.time_ && channel_ == other.channel_ && source_ == other.source_;
    }

private:
    std::time_t time_;
    std::uint16_t channel_;
    std::string title_;
    std::string text_;
    std::uint32_t source_;
    bool copy_ = false;
};
