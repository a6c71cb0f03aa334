#pragma once
// One running program per user and program folder. The first start holds a
// named lock in the user's lock folder and listens on a socket beside it; a
// later start asks the running one, through that socket, to raise its
// window, and ends.
//
// Built, used and destroyed on the user-interface thread; the wx application
// must outlive the object.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/lock/LockFolder.h"
#include "platform/lock/NamedLock.h"
#include "platform/lock/UniqueDescriptor.h"

class SingleInstance {
public:
    // The program folder names the instance: two starts on one folder meet,
    // starts on different folders do not.
    explicit SingleInstance(const std::filesystem::path& programFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this is the only instance. It then answers the raise
    // requests of later starts of the same user by calling onRaise on the
    // user-interface thread, until it is destroyed. When its socket cannot
    // be set up it is still the only instance, only one that cannot be
    // raised. When no lock folder of the user's alone or no lock file can
    // be used, a message box says why and the answer is false: the start
    // must not go on, and there is no instance to raise either.
    bool Acquire(std::function<void()> onRaise);

    // For a later start: asks the running instance to raise its window; true
    // when it answered.
    bool RaiseOther();

private:
    using Handler = std::function<void()>;

    bool StartListening();
    void StopListening();
    static void Listen(int listener, int stop, std::weak_ptr<const Handler> onRaise);
    static void Serve(int connection, int stop, const std::weak_ptr<const Handler>& onRaise);

    const std::string lockName_;
    const std::string socketName_;
    // The lock goes last: the socket is removed while it is still held, so
    // the removal never hits the socket of the next instance.
    std::optional<kd::LockFolder> folder_;
    std::optional<kd::NamedLock> lock_;
    bool socketBound_ = false;
    kd::UniqueDescriptor listener_;
    kd::UniqueDescriptor stopRead_;
    kd::UniqueDescriptor stopWrite_;
    std::shared_ptr<const Handler> onRaise_;
    std::thread thread_;
};
