#pragma once
// Stands in for the message box while it lives: records every text and style
// shown through ShowMessageBox and answers with the answers queued, else as
// a box closed without a choice. Restores the default handler when it ends.

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "core/ShowMessageBox.h"

namespace kd::test {

class RecordingMessageBox {
public:
    struct Shown {
        std::string text; // Windows-1251
        unsigned style;
        bool operator==(const Shown&) const = default;
    };

    RecordingMessageBox()
    {
        InstallMessageBoxHandler([this](const std::string& text, unsigned style) { return Answer(text, style); });
    }
    ~RecordingMessageBox() { InstallMessageBoxHandler({}); }
    RecordingMessageBox(const RecordingMessageBox&) = delete;
    RecordingMessageBox& operator=(const RecordingMessageBox&) = delete;

    // The next box answers with the button identifier.
    void QueueAnswer(int answer)
    {
        const std::lock_guard lock(mutex_);
        answers_.push_back(answer);
    }

    std::vector<Shown> Boxes() const
    {
        const std::lock_guard lock(mutex_);
        return shown_;
    }
    void Clear()
    {
        const std::lock_guard lock(mutex_);
        shown_.clear();
        answers_.clear();
    }

private:
    int Answer(const std::string& text, unsigned style)
    {
        const std::lock_guard lock(mutex_);
        shown_.push_back({text, style});
        if (!answers_.empty()) {
            const int answer = answers_.front();
            answers_.pop_front();
            return answer;
        }
        switch (style & 0xF) {
        case kMbOk: return kIdOk;
        case kMbYesNo: return kIdNo;
        default: return kIdCancel;
        }
    }

    mutable std::mutex mutex_;
    std::vector<Shown> shown_;
    std::deque<int> answers_;
};

} // namespace kd::test
