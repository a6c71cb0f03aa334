#include "loading/JobRunner.h"

#include <sys/resource.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace {

// Lowers this thread only: on Linux the nice value is per thread.
void LowerThisThreadPriority()
{
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, 0);
    if (current == -1 && errno != 0)
        return;
    // A failure leaves the normal priority, which is only slower for the rest.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), current + JobRunner::kBelowNormalNiceStep);
}

} // namespace

JobRunner::~JobRunner() { JoinAll(); }

bool JobRunner::Launch(std::function<void()> body)
{
    ReapFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread;
    try {
        thread = std::thread([body = std::move(body), done]() {
            LowerThisThreadPriority();
            try {
                body();
            } catch (...) {
                // The job's own handler reports what it can; nothing else may leave the thread.
            }
            done->store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    workers_.push_back(Worker{std::move(thread), std::move(done)});
    return true;
}

std::size_t JobRunner::ReapFinished()
{
    std::list<Worker> finished;
    std::size_t running = 0;
    {
        const std::lock_guard lock(mutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->done->load(std::memory_order_acquire)) {
                auto next = std::next(it);
                finished.splice(finished.end(), workers_, it);
                it = next;
            } else {
                ++running;
                ++it;
            }
        }
    }
    for (Worker& worker : finished)
        worker.thread.join();
    return running;
}

void JobRunner::JoinAll()
{
    std::list<Worker> all;
    {
        const std::lock_guard lock(mutex_);
        all.swap(workers_);
    }
    for (Worker& worker : all)
        if (worker.thread.joinable())
            worker.thread.join();
}
