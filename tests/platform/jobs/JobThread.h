#pragma once
// A job thread of a test. Every wait on it is bounded: a job that does not
// end in time fails the test and aborts the run instead of hanging it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>

namespace kd::test {

inline constexpr std::chrono::seconds kBound{10};

// Whether the future becomes ready within the bound.
template <class Future>
bool ReadyInTime(const Future& future)
{
    return future.wait_for(kBound) == std::future_status::ready;
}

// Whether the future is ready now.
template <class Future>
bool ReadyNow(const Future& future)
{
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

template <class R = void>
class JobThread {
public:
    template <class Body>
    explicit JobThread(Body body)
    {
        std::packaged_task<R()> task(std::move(body));
        result_ = task.get_future().share();
        thread_ = std::thread(std::move(task));
    }
    ~JobThread()
    {
        if (!ReadyInTime(result_)) {
            ADD_FAILURE() << "a job thread did not end";
            std::abort();
        }
        thread_.join();
    }
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    // The body's result, or its exception; fails when the job does not end.
    decltype(auto) Result()
    {
        if (!ReadyInTime(result_)) {
            ADD_FAILURE() << "a job thread did not end";
            std::abort();
        }
        return result_.get();
    }
    bool EndedNow() const { return ReadyNow(result_); }

private:
    std::shared_future<R> result_;
    std::thread thread_;
};

} // namespace kd::test
