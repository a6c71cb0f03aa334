#pragma once
// A small HTTP server on 127.0.0.1 (an ephemeral port) for the tests: one
// thread per connection, one request per connection, each answer made by the
// test's handler. Every wait is bounded, and the server stops with its owner.
// It speaks plain http unless given another transport (TlsTransport.h).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/text/Cp1251.h"

namespace kd::test {

// One request as the server read it.
struct SeenRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Every value of the header, in order (names compared without case).
    std::vector<std::string> All(std::string_view name) const
    {
        std::vector<std::string> values;
        for (const auto& [key, value] : headers)
            if (EqualsNoCase(key, name))
                values.push_back(value);
        return values;
    }
    std::string Header(std::string_view name) const
    {
        const auto values = All(name);
        return values.empty() ? std::string() : values.front();
    }
};

struct Reply {
    static Reply Of(int status, std::string body = {}, std::vector<std::pair<std::string, std::string>> headers = {})
    {
        Reply reply;
        reply.status = status;
        reply.body = std::move(body);
        reply.headers = std::move(headers);
        return reply;
    }
    // The whole body announced, only the first bytes sent, then the connection closed.
    static Reply Cut(std::string body, std::size_t sent)
    {
        Reply reply = Of(200, std::move(body));
        reply.closeAfter = sent;
        return reply;
    }
    // The first bytes of the body sent, then nothing more until the client leaves.
    static Reply Stall(std::string body, std::size_t sent)
    {
        Reply reply = Of(200, std::move(body));
        reply.stallAfter = sent;
        return reply;
    }
    static Reply Raw(std::string bytes)
    {
        Reply reply;
        reply.raw = std::move(bytes);
        return reply;
    }

    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Sends only this many body bytes (the Content-Length still says the
    // whole), then closes the connection.
    std::optional<std::size_t> closeAfter;
    // Sends this many body bytes, then nothing more until the client leaves.
    std::optional<std::size_t> stallAfter;
    // Sent as it stands in place of the whole answer.
    std::optional<std::string> raw;
};

// A time as a Last-Modified header gives it.
inline std::string HttpDate(std::time_t time)
{
    std::tm fields{};
    gmtime_r(&time, &fields);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &fields);
    return text;
}

// Proxy variables of the environment would send the tests' requests elsewhere.
inline void ClearProxyVariables()
{
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
}

// One accepted connection as the server reads and writes it.
class ServerConnection {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~ServerConnection() = default;
    // The bytes read into the block; 0 at the end, below 0 on a failure or
    // once the deadline has passed.
    virtual long Receive(char* block, std::size_t size, Clock::time_point deadline) = 0;
    // The bytes sent of the start of bytes; 0 or less on a failure or at the deadline.
    virtual long Send(std::string_view bytes, Clock::time_point deadline) = 0;
};

// Waits for the socket until the deadline or the stop flag.
inline bool WaitForSocket(int fd, short events, ServerConnection::Clock::time_point deadline,
                          const std::atomic<bool>& stop)
{
    while (!stop && ServerConnection::Clock::now() < deadline) {
        pollfd wait{fd, events, 0};
        const int ready = ::poll(&wait, 1, 50);
        if (ready > 0)
            return true;
        if (ready < 0)
            return false;
    }
    return false;
}

class PlainConnection : public ServerConnection {
public:
    PlainConnection(int fd, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {}
    long Receive(char* block, std::size_t size, Clock::time_point deadline) override
    {
        if (!WaitForSocket(fd_, POLLIN, deadline, stop_))
            return -1;
        return static_cast<long>(::recv(fd_, block, size, 0));
    }
    long Send(std::string_view bytes, Clock::time_point deadline) override
    {
        if (!WaitForSocket(fd_, POLLOUT, deadline, stop_))
            return -1;
        return static_cast<long>(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL));
    }

private:
    int fd_;
    const std::atomic<bool>& stop_;
};

// How the server talks: the URL scheme and what each accepted socket becomes
// (null when the connection cannot be set up).
struct ServerTransport {
    std::string scheme = "http";
    std::function<std::unique_ptr<ServerConnection>(int fd, const std::atomic<bool>& stop,
                                                    ServerConnection::Clock::time_point deadline)>
        open = [](int fd, const std::atomic<bool>& stop, ServerConnection::Clock::time_point) {
            return std::make_unique<PlainConnection>(fd, stop);
        };
};

// A loopback port on which nobody listens.
inline int UnusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A loopback port that listens but never accepts: it tells whether anybody
// tried to connect.
class SilentListener {
public:
    SilentListener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd_, 4) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot listen on the loopback address");
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int Port() const { return port_; }
    // True when a connection waits to be accepted.
    bool WasReached() const
    {
        pollfd wait{fd_, POLLIN, 0};
        return ::poll(&wait, 1, 0) > 0;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

class LoopbackServer {
public:
    using Handler = std::function<Reply(const SeenRequest&)>;

    // How long one connection may live at most.
    static constexpr std::chrono::seconds kConnectionLimit{15};

    explicit LoopbackServer(Handler handler, ServerTransport transport = {})
        : handler_(std::move(handler)), transport_(std::move(transport))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0)
            throw std::runtime_error("no socket");
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ::close(listener_);
            throw std::runtime_error("cannot listen on the loopback address");
        }
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackServer()
    {
        stop_ = true;
        acceptor_.join();
        for (auto& connection : connections_)
            connection.join();
        ::close(listener_);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    std::string Url(std::string_view path) const
    {
        return transport_.scheme + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

    std::vector<SeenRequest> Requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // Waits until an answer has stalled as its reply asked and takes that
    // stall, so that the next wait is for the next one; false after the timeout.
    bool WaitForStall(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex_);
        if (!stalled_.wait_for(lock, timeout, [this] { return stalls_ > 0; }))
            return false;
        --stalls_;
        return true;
    }

private:
    using Clock = ServerConnection::Clock;

    void AcceptLoop()
    {
        while (!stop_) {
            pollfd wait{listener_, POLLIN, 0};
            if (::poll(&wait, 1, 50) <= 0)
                continue;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            connections_.emplace_back([this, client] {
                Serve(client);
                ::close(client);
            });
        }
    }

    static bool SendAll(ServerConnection& connection, std::string_view bytes, Clock::time_point deadline)
    {
        while (!bytes.empty()) {
            const long sent = connection.Send(bytes, deadline);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    static std::optional<SeenRequest> Read(ServerConnection& connection, Clock::time_point deadline)
    {
        std::string bytes;
        std::size_t headEnd;
        while ((headEnd = bytes.find("\r\n\r\n")) == std::string::npos) {
            char block[4096];
            if (bytes.size() > (1u << 20))
                return std::nullopt;
            const long got = connection.Receive(block, sizeof block, deadline);
            if (got <= 0)
                return std::nullopt;
            bytes.append(block, static_cast<std::size_t>(got));
        }
        SeenRequest request;
        std::string_view head(bytes.data(), headEnd);
        const std::size_t lineEnd = head.find("\r\n");
        const std::string_view first = head.substr(0, lineEnd);
        const std::size_t space = first.find(' ');
        request.method = std::string(first.substr(0, space));
        request.target = std::string(first.substr(space + 1, first.rfind(' ') - space - 1));
        std::size_t contentLength = 0;
        for (std::size_t at = lineEnd; at != std::string_view::npos && at < head.size();) {
            const std::size_t next = head.find("\r\n", at + 2);
            const std::string_view line = head.substr(at + 2, next == std::string_view::npos ? next : next - at - 2);
            at = next;
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                continue;
            std::string value(line.substr(colon + 1));
            value.erase(0, value.find_first_not_of(' '));
            request.headers.emplace_back(std::string(line.substr(0, colon)), value);
            if (EqualsNoCase(line.substr(0, colon), "Content-Length"))
                contentLength = std::strtoul(value.c_str(), nullptr, 10);
        }
        request.body = bytes.substr(headEnd + 4);
        while (request.body.size() < contentLength) {
            char block[4096];
            const long got = connection.Receive(block, sizeof block, deadline);
            if (got <= 0)
                return std::nullopt;
            request.body.append(block, static_cast<std::size_t>(got));
        }
        return request;
    }

    void Serve(int fd)
    {
        const auto deadline = Clock::now() + kConnectionLimit;
        const std::unique_ptr<ServerConnection> connection = transport_.open(fd, stop_, deadline);
        if (!connection)
            return;
        const std::optional<SeenRequest> request = Read(*connection, deadline);
        if (!request)
            return;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(*request);
        }
        const Reply reply = handler_(*request);
        if (reply.raw) {
            SendAll(*connection, *reply.raw, deadline);
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Answer\r\n";
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
        for (const auto& [name, value] : reply.headers)
            head += name + ": " + value + "\r\n";
        head += "\r\n";
        std::size_t bodyBytes = reply.body.size();
        if (reply.closeAfter)
            bodyBytes = std::min(bodyBytes, *reply.closeAfter);
        if (reply.stallAfter)
            bodyBytes = std::min(bodyBytes, *reply.stallAfter);
        if (!SendAll(*connection, head + reply.body.substr(0, bodyBytes), deadline) || !reply.stallAfter)
            return;
        {
            std::lock_guard lock(mutex_);
            ++stalls_;
        }
        stalled_.notify_all();
        // Holds the connection open until the client goes away.
        char block[256];
        while (connection->Receive(block, sizeof block, deadline) > 0) {
        }
    }

    Handler handler_;
    ServerTransport transport_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_; // touched by the acceptor only, until it has ended
    mutable std::mutex mutex_;
    std::condition_variable stalled_;
    std::vector<SeenRequest> requests_;
    int stalls_ = 0;
};

} // namespace kd::test
