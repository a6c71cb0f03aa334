/*
 * Runs a small HTTP server on one thread. The constructor binds the listening socket, and Serve
 * then accepts clients one after another until the flag is raised. Answer reads a whole request,
 * head and body, and passes its method, target and body to Respond, which chooses the source of
 * the reply and builds the complete response text. Answer sends that text and Serve closes the
 * connection. A request that is malformed, too large or too slow gets no reply at all.
 */
#include "tools/server/LocalMakerServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/module/PlainFileName.h"
#include "tools/server/DemoListingSite.h"
#include "tools/server/DemoReviewSites.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDownloads = "/downloads/3.0/";
constexpr const char* kAdvices = "/cgi-bin/advices.pl";
constexpr const char* kListings = "/listings/";
// Bounds both the bytes collected for a request and the body length a client may announce.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;
constexpr std::chrono::seconds kConnectionLimit{10};

std::string HttpDate(std::time_t time)
{
    std::tm fields{};
    gmtime_r(&time, &fields);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &fields);
    return text;
}

// Any status but 200 gets the words "Not Found", so only 200 and 404 fit. Each extra header has to
// bring its own "\r\n", because the one added after them is the blank line that ends the head.
std::string Reply(int status, const std::string& body, const std::string& extraHeaders = {})
{
    return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" +
           body;
}

bool ReadFile(const fs::path& file, std::string& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return !in.bad();
}

} // namespace

LocalMakerServer::LocalMakerServer(fs::path root, int port, const DemoListingSite* site,
                                   const DemoReviewSites* reviews)
    : root_(std::move(root)), site_(site), reviews_(reviews)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        throw std::runtime_error("no socket");
    // Lets a restarted server bind its port again while old connections still linger in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t size = sizeof address;
    // getsockname writes the bound address back into the same structure. With port 0 this is the
    // only way to learn which port the system chose.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(listener_);
        // A throwing constructor runs no destructor, so the socket has to be closed just before.
        throw std::runtime_error("cannot listen on the loopback address");
    }
    port_ = ntohs(address.sin_port);
    char host[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, host, sizeof host);
    rootUrl_ = "http://" + std::string(host) + ":" + std::to_string(port_) + "/";
}

// Serve uses this socket, so it must have returned before the object goes.
LocalMakerServer::~LocalMakerServer() { ::close(listener_); }

void LocalMakerServer::Serve(const std::atomic<bool>& stop)
{
    while (!stop) {
        pollfd wait{listener_, POLLIN, 0};
        // Waits at most 200 ms at a time, so a raised flag is noticed soon even when no client
        // comes. A timeout and an error both just lead back to the flag.
        if (::poll(&wait, 1, 200) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // The next client waits in the listen queue meanwhile; a slow one can hold up the others.
        Answer(client);
        ::close(client);
    }
}

void LocalMakerServer::Answer(int client) const
{
    // One deadline is shared by all waits of the connection, so a client sending a byte now and
    // then does not gain time.
    const auto deadline = std::chrono::steady_clock::now() + kConnectionLimit;
    const auto waitFor = [&](short events) {
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd wait{client, events, 0};
            const int ready = ::poll(&wait, 1, 100);
            // Zero means that this 100 ms slice ran out, and the loop goes on to the deadline. A
            // negative result is an error and counts as not ready.
            if (ready != 0)
                return ready > 0;
        }
        return false;
    };

    std::string request;
    const auto receive = [&] {
        char block[4096];
        // The size is checked before a block is read, so a request can pass the limit by one block
        // of 4096 bytes at most.
        if (request.size() > kMaxRequestBytes || !waitFor(POLLIN))
            return false;
        const ssize_t got = ::recv(client, block, sizeof block, 0);
        // Zero means the client has closed its side, so the rest of the request will not come.
        if (got <= 0)
            return false;
        request.append(block, static_cast<std::size_t>(got));
        return true;
    };
    while (request.find("\r\n\r\n") == std::string::npos)
        if (!receive())
            return;
    // The body, as long as the head says (the review sites' forms need it).
    const std::size_t headEnd = request.find("\r\n\r\n") + 4;
    std::size_t bodyLength = 0;
    const std::string head = request.substr(0, headEnd);
    // Each step starts at the "\r\n" before a header, which skips the request line. The second
    // condition stops at the final "\r\n", behind which the head has nothing more.
    for (std::size_t line = head.find("\r\n"); line != std::string::npos && line + 2 < head.size();
         line = head.find("\r\n", line + 2)) {
        constexpr std::string_view kLength = "content-length:";
        std::string name = head.substr(line + 2, kLength.size());
        // Header names are case-insensitive in HTTP, so the name is lowered before it is compared.
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == kLength)
            bodyLength = std::strtoul(head.c_str() + line + 2 + kLength.size(), nullptr, 10);
    }
    if (bodyLength > kMaxRequestBytes)
        return;
    while (request.size() < headEnd + bodyLength)
        if (!receive())
            return;
    const std::string body = request.substr(headEnd, bodyLength);
    const std::string first = request.substr(0, request.find("\r\n"));
    // The target lies between the first and the last space: "GET /a HTTP/1.1" gives "/a". A line
    // with fewer than two spaces is dropped.
    const std::size_t space = first.find(' ');
    const std::size_t lastSpace = first.rfind(' ');
    if (space == std::string::npos || lastSpace <= space)
        return;
    const std::string answer =
        Respond(first.substr(0, space), first.substr(space + 1, lastSpace - space - 1), body);
    std::string_view bytes = answer;
    while (!bytes.empty() && waitFor(POLLOUT)) {
        // send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a closed connection into an error result instead of a SIGPIPE that would end the
        // process.
        const ssize_t sent = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// The order of the checks matters: with a listing site set, a GET under its prefix ends there,
// with a page or a 404, while a request the review sites do not know goes on to the downloads.
std::string LocalMakerServer::Respond(const std::string& method, const std::string& target,
                                      const std::string& form) const
{
    std::string body;
    if (method == "POST" && target == kAdvices) {
        // Without a readable file the reply is still a 200, holding just the list's heading.
        if (!ReadFile(root_ / "cgi-bin" / "advices.txt", body))
            body = "\nKADRUM ADVICES 1.0\n";
        return Reply(200, body);
    }
    if (method == "GET" && site_ != nullptr && target.starts_with(kListings)) {
        const std::optional<DemoListingSite::Page> page = site_->Respond(target);
        return page ? Reply(200, page->body, "Content-Type: " + page->contentType + "\r\n") : Reply(404, {});
    }
    if (reviews_ != nullptr) {
        if (const std::optional<std::string> page = reviews_->Respond(method, target, form))
            return Reply(200, *page, "Content-Type: text/html\r\n");
    }
    const std::string prefix = kDownloads;
    // compare also handles a target shorter than the prefix, which simply counts as different.
    if (method != "GET" || target.compare(0, prefix.size(), prefix) != 0)
        return Reply(404, {});
    // Only files directly in the downloads folder.
    const std::string name = target.substr(prefix.size());
    const fs::path file = root_ / "downloads" / "3.0" / name;
    std::error_code error;
    // The name is checked before the file system is asked about it. The error_code overload makes
    // a failed lookup a 404 instead of an exception.
    if (!kd::IsPlainFileName(name) || !fs::is_regular_file(file, error) || !ReadFile(file, body))
        return Reply(404, {});
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return Reply(404, {});
    // The modification time comes from stat as a time_t, which HttpDate can format directly in
    // GMT.
    const std::time_t time = info.st_mtime;
    return Reply(200, body, "Last-Modified: " + HttpDate(time) + "\r\n");
}
