#pragma once
// One job's Internet session over libcurl: GET and POST requests with the
// session's agent text, proxy and limits, http and https only; a redirect of
// an https request leads to https only. The job's cancel flag ends a running
// request within about a second. A session serves one thread at a time; it
// keeps its connections between requests.

#include <memory>
#include <string>
#include <string_view>

#include "platform/http/HttpReceiver.h"
#include "platform/http/HttpResult.h"
#include "platform/http/HttpSettings.h"

namespace kd {

class HttpSession {
public:
    // Throws std::runtime_error when libcurl cannot make a handle.
    explicit HttpSession(HttpSettings settings);
    ~HttpSession();
    HttpSession(HttpSession&&) noexcept;
    HttpSession& operator=(HttpSession&&) noexcept;

    const HttpSettings& Settings() const { return settings_; }
    bool Cancelled() const;

    // Header lines are complete "Name: value" lines, each ending in "\r\n".
    // The answer's body is collected into the result.
    HttpResult Get(const std::string& url, std::string_view headers = {});
    HttpResult Post(const std::string& url, std::string_view headers, std::string_view body);
    // Streams the answer to the receiver; the result's body stays empty.
    HttpResult Get(const std::string& url, std::string_view headers, HttpReceiver& receiver);

private:
    struct HandleDeleter {
        void operator()(void* handle) const;
    };

    HttpResult Perform(const std::string& url, std::string_view headers, const std::string_view* postBody,
                       HttpReceiver& receiver);
    // The error text with the proxy password blotted out.
    std::string Clean(std::string text) const;

    HttpSettings settings_;
    std::unique_ptr<void, HandleDeleter> handle_;
};

} // namespace kd
