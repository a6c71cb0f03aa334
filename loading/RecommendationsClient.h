#pragma once
// The request side of the recommendations: the form the programme job
// posts to "/cgi-bin/advices.pl" on the maker's server (the advisers the
// user switched on, the subscribed channels, the newest recommendation
// known) and the answer, stored as plain text.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

class CKdBase;
class CKdKernel;
namespace kd {
class HttpSession;
}

class RecommendationsClient {
public:
    static constexpr const char* kObject = "/cgi-bin/advices.pl";

    // "advisers=1+3&channels=101+7[&last=dd.mm.yyyy+hh:mm:ss]" with the
    // kernel's advisers whose AutoLoad is on and the database's subscribed
    // channels the kernel marks available; nothing without either.
    static std::optional<std::string> BuildAdvicesRequest(const CKdKernel& kernel, const CKdBase& base,
                                                   std::time_t newest);
    // The object's address on the host of the server root (an absolute
    // http or https URL, which may carry a port); nothing for another root.
    static std::optional<std::string> RequestUrl(const std::string& serverRoot);

    // Posts the form and returns the answer reduced to plain text (it passes
    // through files of the cache folder, which are gone afterwards); nothing
    // when no answer came or its status was 400 or more. Throws
    // kd::CKdException once the session's cancel flag is raised.
    static std::optional<std::string> PostAdvicesRequest(kd::HttpSession& session, const std::string& serverRoot,
                                           const std::filesystem::path& cacheFolder, const std::string& body);
};
