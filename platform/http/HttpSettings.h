#pragma once
// What one job's Internet session is made of: the agent text, the proxy, the
// limits of a request and the job's cancel flag. Texts are Windows-1251.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace kd {

// The agent text every request of the program and its plug-ins carries.
inline constexpr std::string_view kAgentText = "Mozilla/4.0 (compatible; MSIE 5.0; Windows 98; DigExt)";

struct HttpSettings {
    // Sent unless the request's own header lines carry a User-Agent.
    std::string agent{kAgentText};

    // A named proxy "server:port"; when off, the system's preconfigured
    // settings apply (the http_proxy family of environment variables).
    bool proxyEnabled = false;
    std::string proxyServer;
    long proxyPort = 0;
    // Each is handed to the proxy only when not empty.
    std::string proxyUser;
    std::string proxyPassword;

    std::chrono::milliseconds connectTimeout{std::chrono::seconds(30)};
    // A request that moves no byte for this long fails; zero for no limit.
    std::chrono::seconds stallTimeout{60};
    // The whole of one request, redirects included; zero for no limit.
    std::chrono::milliseconds transferTimeout{std::chrono::minutes(30)};
    // Redirects followed per request; zero follows none.
    long maxRedirects = 10;
    // The largest body any one request accepts.
    std::uint64_t maxBodyBytes = 64u << 20;

    // PEM certificates that https trusts in place of the system's (tests
    // reach a server of their own this way); empty for the system's.
    std::string trustedCertificates;

    // The job's cancel flag, raised by another thread; null for none.
    const std::atomic<bool>* cancel = nullptr;
};

} // namespace kd
