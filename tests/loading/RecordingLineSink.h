#pragma once
// A line sink that keeps what the update job posted, in UTF-8; an empty
// post is kept as "<0>".

#include <mutex>
#include <string>
#include <vector>

#include "loading/UpdaterLineSink.h"
#include "tests/support/TestText.h"

namespace kd::test {

class RecordingLineSink : public UpdaterLineSink {
public:
    void Post(std::string text) override
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(U(text));
    }
    void PostEmpty() override
    {
        std::lock_guard lock(mutex_);
        lines_.push_back("<0>");
    }
    void Clear()
    {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }
    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool Has(const std::string& utf8) const
    {
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_)
            if (line == utf8)
                return true;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace kd::test
