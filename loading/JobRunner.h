#pragma once
// The owner of the jobs' threads. Each body runs on a std::thread of its own
// at below-normal priority; threads whose body returned are joined at the
// next launch or reap, and every thread is joined when the runner ends.
// Nobody waits for a running job otherwise: the owner cancels its jobs and
// shuts the job bridge down before the runner is destroyed, so that no body
// is left waiting for the user-interface thread.

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

class JobRunner {
public:
    // How much nicer than the program a job thread runs.
    static constexpr int kBelowNormalNiceStep = 2;

    JobRunner() = default;
    ~JobRunner();
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    // Runs the body on a new thread. An exception leaving the body ends only
    // that thread. False when the system made no thread.
    bool Launch(std::function<void()> body);
    // Joins the threads that are done; returns how many are still running.
    std::size_t ReapFinished();
    // Waits for every thread.
    void JoinAll();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    std::mutex mutex_;
    std::list<Worker> workers_;
};
