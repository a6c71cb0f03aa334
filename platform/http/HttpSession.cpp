/*
 * Runs one HTTP request at a time on a reusable libcurl handle and turns the way it ended into an
 * HttpResult. The Get and Post calls differ in request body and receiver and meet in Perform,
 * which sets the options afresh and blocks in curl_easy_perform. Meanwhile libcurl calls
 * OnHeaderLine, OnBodyBlock and OnProgress, which share a Transfer on Perform's stack. A callback
 * can only tell libcurl to abort, so the reason is noted in Transfer::stop, which Perform consults
 * before libcurl's own result code.
 */
#include "platform/http/HttpSession.h"

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <curl/curl.h>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace kd {

namespace {

constexpr const char* kProtocols = "http,https";
// What a redirect of an https request may lead to: never plain http, which
// would hand what the request asks and the answer to anyone on the way.
constexpr const char* kSecureProtocols = "https";

// Global setup has to come before the first handle; call_once makes sessions created on several
// threads at once wait for it.
void InitialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// The request's header text, one entry per non-empty line.
HeaderList MakeHeaderList(std::string_view headers)
{
    HeaderList list;
    while (!headers.empty()) {
        const std::size_t end = headers.find('\n');
        std::string_view line = headers.substr(0, end);
        // The last line needs no line feed: end is then npos, the line took all the rest and the
        // loop ends. "A: 1\r\n\r\nB: 2" gives two entries.
        headers.remove_prefix(end == std::string_view::npos ? headers.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        curl_slist* head = curl_slist_append(list.get(), std::string(line).c_str());
        if (head == nullptr)
            throw std::bad_alloc();
        // The head stays the same once the list has one.
        if (!list)
            list.reset(head);
    }
    return list;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Gives a request's collected body to the result.
class BodyCollector : public HttpReceiver {
public:
    explicit BodyCollector(std::string& body) : body_(body) {}
    bool OnHead(long, std::optional<std::time_t>) override { return true; }
    bool OnBody(std::string_view bytes) override
    {
        body_.append(bytes);
        return true;
    }

private:
    std::string& body_;
};

// The state of one running request, shared with libcurl's callbacks.
struct Transfer {
    enum class Stop { None, Receiver, Cancelled, TooLarge, Stalled };
    using Clock = std::chrono::steady_clock;

    Transfer(CURL* handle, HttpReceiver& receiver, const HttpSettings& settings)
        : handle(handle), receiver(receiver), cancel(settings.cancel), cap(settings.maxBodyBytes),
          stallTimeout(settings.stallTimeout)
    {
    }

    CURL* handle;
    HttpReceiver& receiver;
    const std::atomic<bool>* cancel;
    const std::uint64_t cap;
    const std::chrono::seconds stallTimeout;
    std::uint64_t received = 0;
    curl_off_t moved = 0; // bytes sent and received, as the progress callback last saw them
    // Starts at construction, so time spent connecting without moving a byte counts towards the
    // stall limit.
    Clock::time_point lastMove = Clock::now();
    std::optional<std::time_t> lastModified;
    bool headDelivered = false;
    Stop stop = Stop::None;

    // Relaxed order is enough, since the flag only asks for a stop and no other data is read on
    // the strength of it.
    bool Cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

    long Status() const
    {
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    // Marks the head as delivered before the call, so the receiver is asked once even if it
    // refuses; a refusal is recorded as the receiver's stop.
    bool DeliverHead()
    {
        headDelivered = true;
        if (receiver.OnHead(Status(), lastModified))
            return true;
        stop = Stop::Receiver;
        return false;
    }
};

std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.Cancelled()) {
        transfer.stop = Transfer::Stop::Cancelled;
        return CURL_WRITEFUNC_ERROR;
    }
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    // Each answer of a redirect chain starts with its status line; only the
    // last answer's header counts.
    if (StartsWithNoCase(line, "HTTP/")) {
        // A 302 with a date followed by a 200 without one therefore yields no Last-Modified.
        transfer.lastModified.reset();
    } else if (StartsWithNoCase(line, "Last-Modified:")) {
        const std::string value = Trimmed(line.substr(14));
        const std::time_t time = curl_getdate(value.c_str(), nullptr);
        if (time != -1)
            transfer.lastModified = time;
    }
    return bytes;
}

std::size_t OnBodyBlock(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.Cancelled()) {
        transfer.stop = Transfer::Stop::Cancelled;
        return CURL_WRITEFUNC_ERROR;
    }
    // libcurl does not pass on the body of a redirect it follows, so the first block belongs to
    // the final answer, whose status and date are known by now.
    if (!transfer.headDelivered && !transfer.DeliverHead())
        return CURL_WRITEFUNC_ERROR;
    // received never exceeds cap, so the subtraction cannot wrap, whereas received + bytes could.
    // With a cap of 100 and 90 received, a block of 10 passes and one of 11 is refused whole.
    if (bytes > transfer.cap - transfer.received) {
        transfer.stop = Transfer::Stop::TooLarge;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.received += bytes;
    if (bytes > 0 && !transfer.receiver.OnBody(std::string_view(data, bytes))) {
        transfer.stop = Transfer::Stop::Receiver;
        return CURL_WRITEFUNC_ERROR;
    }
    return bytes;
}

// Called about once a second at least, data or not.
int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent)
{
    auto& transfer = *static_cast<Transfer*>(user);
    if (transfer.Cancelled()) {
        transfer.stop = Transfer::Stop::Cancelled;
        return 1;
    }
    const auto now = Transfer::Clock::now();
    // Both directions count, so a long upload with no answer yet is not taken for a stall.
    if (received + sent != transfer.moved) {
        transfer.moved = received + sent;
        transfer.lastMove = now;
    } else if (transfer.stallTimeout.count() > 0 && now - transfer.lastMove >= transfer.stallTimeout) {
        transfer.stop = Transfer::Stop::Stalled;
        return 1;
    }
    return 0;
}

} // namespace

void HttpSession::HandleDeleter::operator()(void* handle) const { curl_easy_cleanup(handle); }

HttpSession::HttpSession(HttpSettings settings) : settings_(std::move(settings))
{
    InitialiseCurlOnce();
    handle_.reset(curl_easy_init());
    if (!handle_)
        throw std::runtime_error("cannot create an HTTP session");
}

HttpSession::~HttpSession() = default;
HttpSession::HttpSession(HttpSession&&) noexcept = default;
HttpSession& HttpSession::operator=(HttpSession&&) noexcept = default;

bool HttpSession::Cancelled() const
{
    return settings_.cancel != nullptr && settings_.cancel->load(std::memory_order_relaxed);
}

HttpResult HttpSession::Get(const std::string& url, std::string_view headers)
{
    std::string body;
    BodyCollector collector(body);
    HttpResult result = Perform(url, headers, nullptr, collector);
    // The collector appends to body by reference, so it is moved out only after Perform returns;
    // after a failure it holds the part that arrived.
    result.body = std::move(body);
    return result;
}

HttpResult HttpSession::Post(const std::string& url, std::string_view headers, std::string_view body)
{
    std::string answer;
    BodyCollector collector(answer);
    HttpResult result = Perform(url, headers, &body, collector);
    result.body = std::move(answer);
    return result;
}

HttpResult HttpSession::Get(const std::string& url, std::string_view headers, HttpReceiver& receiver)
{
    return Perform(url, headers, nullptr, receiver);
}

HttpResult HttpSession::Perform(const std::string& url, std::string_view headers, const std::string_view* postBody,
                                HttpReceiver& receiver)
{
    HttpResult result;
    if (Cancelled()) {
        result.outcome = HttpOutcome::Cancelled;
        result.error = "cancelled";
        return result;
    }
    CURL* const handle = handle_.get();
    // Options stay on a handle between requests, so an earlier POST or proxy could carry over; the
    // reset clears them but keeps live connections for reuse.
    curl_easy_reset(handle);

    // libcurl keeps pointers to the header list, the transfer and errorText, not copies, so all
    // three must outlive curl_easy_perform.
    const HeaderList headerList = MakeHeaderList(headers);
    Transfer transfer(handle, receiver, settings_);
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR,
                     StartsWithNoCase(url, "https:") ? kSecureProtocols : kProtocols);
    if (!settings_.trustedCertificates.empty()) {
        curl_blob certificates{settings_.trustedCertificates.data(), settings_.trustedCertificates.size(),
                               CURL_BLOB_COPY};
        curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &certificates);
    }
    // With a limit of 0 following is switched off, so a redirect comes back as a finished answer
    // with its 3xx status; MAXREDIRS of 0 alone would make it an error.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, settings_.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, settings_.maxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.transferTimeout.count()));
    // Refuses early when the answer declares its length; OnBodyBlock counts the bytes when it does
    // not. Zero means no limit to libcurl, but OnBodyBlock then still refuses the first byte.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxBodyBytes));
    if (!settings_.agent.empty())
        curl_easy_setopt(handle, CURLOPT_USERAGENT, settings_.agent.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
    if (settings_.proxyEnabled) {
        const std::string proxy = Format("%s:%ld", settings_.proxyServer.c_str(), settings_.proxyPort);
        curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str()); // libcurl keeps a copy
        // A named proxy serves every address: no bypass list, not even one from the environment.
        curl_easy_setopt(handle, CURLOPT_NOPROXY, "");
        curl_easy_setopt(handle, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        if (!settings_.proxyUser.empty())
            curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, settings_.proxyUser.c_str());
        if (!settings_.proxyPassword.empty())
            curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, settings_.proxyPassword.c_str());
    }
    if (postBody != nullptr) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // The size is given because the body may hold zero bytes and, as a string_view, need not
        // end in one. libcurl does not copy it, so the caller's text must stay alive until the
        // return.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        // A null body would make libcurl read one from standard input.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, postBody->empty() ? "" : postBody->data());
    } else {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBodyBlock);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Progress calls are off by default; without them a cancel or a stall would go unnoticed while
    // no data arrives.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(handle);
    // An answer that completed without a body still has its head handed over.
    if (code == CURLE_OK && !transfer.headDelivered)
        transfer.DeliverHead();

    result.status = transfer.Status();
    result.lastModified = transfer.lastModified;
    result.bodySize = transfer.received;
    // Cancelling comes first, even when the flag went up while the transfer was failing for
    // another reason. A transfer that completed before any callback saw the flag is not turned
    // into a cancelled one.
    if (transfer.stop == Transfer::Stop::Cancelled || (code != CURLE_OK && Cancelled())) {
        result.outcome = HttpOutcome::Cancelled;
        result.error = "cancelled";
    } else if (transfer.stop == Transfer::Stop::Receiver) {
        // Also reached with CURLE_OK, when the receiver refuses the head of an answer without a
        // body.
        result.outcome = HttpOutcome::Stopped;
    } else if (transfer.stop == Transfer::Stop::TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.outcome = HttpOutcome::Failed;
        result.error = Format("the answer is larger than %llu bytes",
                              static_cast<unsigned long long>(settings_.maxBodyBytes));
    } else if (transfer.stop == Transfer::Stop::Stalled) {
        result.outcome = HttpOutcome::Failed;
        result.error = Format("nothing arrived for %lld seconds", static_cast<long long>(settings_.stallTimeout.count()));
    } else if (code != CURLE_OK) {
        result.outcome = HttpOutcome::Failed;
        // errorText is the more detailed text but may stay empty, in which case the general one
        // for the code is used. Only this text comes from libcurl, so only it goes through Clean.
        result.error = Clean(errorText[0] != '\0' ? errorText : curl_easy_strerror(code));
    } else {
        result.outcome = HttpOutcome::Done;
    }
    // The handle must not keep pointers to this call's locals.
    curl_easy_reset(handle);
    return result;
}

std::string HttpSession::Clean(std::string text) const
{
    if (!settings_.proxyPassword.empty())
        Replace(text, settings_.proxyPassword, "***");
    return text;
}

} // namespace kd
