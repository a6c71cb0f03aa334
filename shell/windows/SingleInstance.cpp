/*
 * Decides by a named lock which start is the running instance, and lets later starts reach it over
 * a Unix socket in the lock folder. Acquire takes the lock, then starts a thread that accepts one
 * connection at a time, checks the peer's user, reads the request and queues the raise handler to
 * the user-interface thread. RaiseOther is the client side of that exchange. A pipe wakes the
 * thread for shutdown, and the thread is joined before the descriptors it uses are closed.
 */
#include "shell/windows/SingleInstance.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include <wx/app.h>

#include "core/ShowMessageBox.h"
#include "core/SystemErrorText.h"
#include "platform/text/Cp1251.h"

namespace {

using kd::UniqueDescriptor;

constexpr std::string_view kRequest = "raise\n";
constexpr std::string_view kAnswer = "ok\n";
// A client gets this long to say its line, so that a silent one cannot hold
// up the starts behind it.
constexpr std::chrono::milliseconds kRequestTime{1000};
// How long a later start waits for the answer.
constexpr std::chrono::seconds kAnswerTime{2};
// The running instance takes its lock before it binds its socket: a start in
// between finds no listener yet and tries again for a short while.
constexpr int kConnectTries = 10;
constexpr std::chrono::milliseconds kConnectPause{50};

// A stable name for the folder: FNV-1a of its absolute, normalised path.
std::string InstanceName(const std::filesystem::path& programFolder)
{
    // Resolving links and relative parts gives one folder the same name however it was spelled; if
    // that fails, the path is only tidied as text.
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(programFolder), error);
    if (error)
        path = std::filesystem::absolute(programFolder).lexically_normal();
    // A trailing slash leaves an empty file name: "/opt/kd/" becomes "/opt/kd", so both spellings
    // hash alike. The root itself stays as it is.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();

    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char byte : path.native()) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    // "instance-" and 16 hex digits make 25 characters, which fit with the terminating zero.
    char name[32];
    std::snprintf(name, sizeof name, "instance-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

// Fails when the path and its terminating zero do not fit in sun_path. With Linux's 108 bytes the
// longest path is 107 characters.
bool AddressOf(const std::filesystem::path& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// The kernel supplies these credentials, so the other side cannot state them itself. Both the
// server and the client check them before any data is exchanged.
bool PeerIsThisUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

// One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
// an error return instead of a SIGPIPE that would end the process.
bool SendAll(int socket, std::string_view bytes, int flags)
{
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), flags | MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Waits until the socket is readable or the stop descriptor fires; false on
// stop, time-out or failure.
bool WaitReadable(int socket, int stop, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // Recomputed on each turn, so interrupted polls do not extend the deadline. Rounding up
        // makes 0.4 ms left a wait of 1 ms rather than an early time-out.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd watched[2] = {{socket, POLLIN, 0}, {stop, POLLIN, 0}};
        const int ready = ::poll(watched, 2, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || watched[1].revents != 0)
            return false;
        // This includes hang-up and error; the receive that follows tells which it was.
        if (watched[0].revents != 0)
            return true;
    }
}

} // namespace

SingleInstance::SingleInstance(const std::filesystem::path& programFolder)
    : lockName_(InstanceName(programFolder)), socketName_(lockName_ + ".sock")
{
}

SingleInstance::~SingleInstance() { StopListening(); }

bool SingleInstance::Acquire(std::function<void()> onRaise)
{
    // A repeated call keeps the lock and the first handler; the new one is ignored.
    if (lock_)
        return true;
    try {
        if (!folder_)
            folder_.emplace(kd::LockFolder::ForUser());
        lock_ = kd::NamedLock::TryLock(*folder_, lockName_);
    } catch (const std::system_error& error) {
        std::string tried;
        for (const std::filesystem::path& candidate : kd::LockFolder::CandidatePaths())
            tried += (tried.empty() ? "" : ", ") + kd::Utf8ToCp1251(candidate.string());
        ShowMessageBox(kd::Utf8ToCp1251("Программу невозможно запустить: нет папки для файлов блокировки, "
                                        "доступной только вам.\n")
                           + tried + " (" + SystemErrorText(error.code()) + ")",
                       kMbIconStop);
        return false;
    }
    if (!lock_)
        return false;
    onRaise_ = std::make_shared<const Handler>(std::move(onRaise));
    // Set-up can stop at any step, and StopListening clears whatever was reached. The result stays
    // true because the lock alone decides who is the instance.
    if (!StartListening())
        StopListening();
    return true;
}

bool SingleInstance::StartListening()
{
    // Whoever holds the lock owns the socket's name: a file left there by a
    // crashed instance goes.
    if (::unlinkat(folder_->Descriptor(), socketName_.c_str(), 0) != 0 && errno != ENOENT)
        return false;
    sockaddr_un address;
    if (!AddressOf(folder_->Path() / socketName_, address))
        return false;
    listener_ = UniqueDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener_)
        return false;
    if (::bind(listener_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    // Recorded right after the bind, so that a failure in a later step still removes the socket
    // file.
    socketBound_ = true;
    // The folder is this user's alone already; the mode is the second fence.
    if (::fchmodat(folder_->Descriptor(), socketName_.c_str(), 0600, 0) != 0)
        return false;
    if (::listen(listener_.Get(), 8) != 0)
        return false;

    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return false;
    stopRead_ = UniqueDescriptor(pipe[0]);
    stopWrite_ = UniqueDescriptor(pipe[1]);
    // The thread gets plain descriptor numbers and a weak pointer, not the object. The members
    // must therefore keep the descriptors open until the join.
    thread_ = std::thread(&SingleInstance::Listen, listener_.Get(), stopRead_.Get(), std::weak_ptr(onRaise_));
    return true;
}

void SingleInstance::StopListening()
{
    if (thread_.joinable()) {
        // Nothing reads this byte, so the pipe stays readable and every later poll in the thread
        // sees the stop too, including those inside Serve.
        const char stop = 1;
        while (::write(stopWrite_.Get(), &stop, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    if (socketBound_)
        ::unlinkat(folder_->Descriptor(), socketName_.c_str(), 0);
    socketBound_ = false;
    listener_ = UniqueDescriptor();
    stopRead_ = UniqueDescriptor();
    stopWrite_ = UniqueDescriptor();
    // Raise calls still queued find nothing to call.
    onRaise_.reset();
}

void SingleInstance::Listen(int listener, int stop, std::weak_ptr<const Handler> onRaise)
{
    for (;;) {
        pollfd watched[2] = {{listener, POLLIN, 0}, {stop, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched[1].revents != 0 || (watched[0].revents & (POLLERR | POLLNVAL)) != 0)
            return;
        // The listener does not block, so a client that vanishes between poll and accept cannot
        // hold the thread here. The accepted socket does not inherit that mode, which is why Serve
        // passes MSG_DONTWAIT.
        const UniqueDescriptor connection(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
        if (!connection) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
                continue;
            // Out of descriptors, say: wait a little instead of spinning.
            pollfd pause{stop, POLLIN, 0};
            // Doubles as a check for stop: only a full 100 ms without an event leads to another
            // try.
            if (::poll(&pause, 1, 100) != 0)
                return;
            continue;
        }
        Serve(connection.Get(), stop, onRaise);
    }
}

void SingleInstance::Serve(int connection, int stop, const std::weak_ptr<const Handler>& onRaise)
{
    if (!PeerIsThisUser(connection))
        return;
    const auto deadline = std::chrono::steady_clock::now() + kRequestTime;
    std::string request;
    // Reads at most the six bytes of the request: after "rai" there is room for three more. An
    // early newline ends the loop, and the comparison below then rejects the line.
    while (request.size() < kRequest.size() && request.find('\n') == std::string::npos) {
        if (!WaitReadable(connection, stop, deadline))
            return;
        char buffer[16];
        const ssize_t got =
            ::recv(connection, buffer, std::min(sizeof buffer, kRequest.size() - request.size()), MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (got <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    if (request != kRequest || wxTheApp == nullptr)
        return;
    // The handler is looked up only when the call runs on the user-interface thread; after
    // StopListening the weak pointer is empty and nothing happens.
    wxTheApp->CallAfter([onRaise] {
        if (const std::shared_ptr<const Handler> handler = onRaise.lock(); handler && *handler)
            (*handler)();
    });
    // The answer confirms that the raise was queued, not that the window is up. A client that does
    // not read cannot block the thread.
    SendAll(connection, kAnswer, MSG_DONTWAIT);
}

bool SingleInstance::RaiseOther()
{
    sockaddr_un address;
    try {
        if (!folder_)
            folder_.emplace(kd::LockFolder::ForUser());
    } catch (const std::system_error&) {
        return false;
    }
    if (!AddressOf(folder_->Path() / socketName_, address))
        return false;

    UniqueDescriptor socket;
    for (int attempt = 1;; ++attempt) {
        // Each attempt takes a new socket, since the state of one whose connect failed is not
        // specified.
        socket = UniqueDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!socket)
            return false;
        int connected;
        do
            connected = ::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
        while (connected != 0 && errno == EINTR);
        if (connected == 0)
            break;
        // No file yet, a file nobody listens on, or a full queue may pass; other errors end the
        // search. Ten tries with nine pauses of 50 ms wait about 450 ms in all.
        const bool notYet = errno == ENOENT || errno == ECONNREFUSED || errno == EAGAIN;
        if (!notYet || attempt == kConnectTries)
            return false;
        std::this_thread::sleep_for(kConnectPause);
    }
    if (!PeerIsThisUser(socket.Get()))
        return false;

    // The limit applies to each send or receive call, not to the whole exchange; running out of
    // time makes that call fail and the result false.
    timeval limit{};
    limit.tv_sec = static_cast<time_t>(kAnswerTime.count());
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (!SendAll(socket.Get(), kRequest, 0))
        return false;

    std::string answer;
    // The answer may arrive in pieces; each receive asks only for what is still lacking of its
    // three bytes.
    while (answer.size() < kAnswer.size()) {
        char buffer[16];
        const ssize_t got = ::recv(socket.Get(), buffer, kAnswer.size() - answer.size(), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    return answer == kAnswer;
}
