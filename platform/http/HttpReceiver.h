#pragma once
// Where a streaming request of an HttpSession hands the answer, as it comes.

#include <ctime>
#include <optional>
#include <string_view>

namespace kd {

class HttpReceiver {
public:
    virtual ~HttpReceiver() = default;

    // The final answer's status and Last-Modified (after any redirects),
    // called once: before its first body block, or at the end when the body
    // is empty. False ends the transfer here.
    virtual bool OnHead(long status, std::optional<std::time_t> lastModified) = 0;
    // One block of the body as received. False ends the transfer here.
    virtual bool OnBody(std::string_view bytes) = 0;
};

} // namespace kd
