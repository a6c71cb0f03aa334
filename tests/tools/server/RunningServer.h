/*
 * Runs the Serve loop of a LocalMakerServer on a second thread from construction to destruction,
 * where the stop flag is raised and the thread joined.
 */
#pragma once
// The local stand-in server on its own thread for a test's length.

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "tools/server/LocalMakerServer.h"

namespace kd::test {

class RunningServer {
public:
    explicit RunningServer(const std::filesystem::path& root, const DemoListingSite* site = nullptr,
                           const DemoReviewSites* reviews = nullptr)
        : server_(root, 0, site, reviews), thread_([this] { server_.Serve(stop_); })
    {
    }
    ~RunningServer()
    {
        stop_ = true;
        thread_.join();
    }
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    const LocalMakerServer& Server() const { return server_; }
    std::string Url(const std::string& path) const { return server_.RootUrl() + path; }

private:
    // The thread is declared last, so the server and the flag are ready before it starts using
    // them through this object's address.
    LocalMakerServer server_;
    std::atomic<bool> stop_ {false};
    std::thread thread_;
};

} // namespace kd::test
