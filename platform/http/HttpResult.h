#pragma once
// How one request of an HttpSession ended.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace kd {

enum class HttpOutcome {
    Done,      // the whole answer arrived (whatever its status)
    Stopped,   // the receiver ended the transfer on purpose
    Cancelled, // the job's cancel flag was raised
    Failed,    // network, protocol or size failure; see the error text
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Failed;
    // The status of the last answer; 0 when none arrived.
    long status = 0;
    // The last answer's Last-Modified, when it carried a readable one.
    std::optional<std::time_t> lastModified;
    // The body, for requests that collect it.
    std::string body;
    // Body bytes received.
    std::uint64_t bodySize = 0;
    // Why the request failed; empty otherwise. Never holds the proxy password.
    std::string error;

    bool Done() const { return outcome == HttpOutcome::Done; }
};

} // namespace kd
