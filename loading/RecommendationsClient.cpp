/*
 * Asks the server for new recommendations in two steps that the caller joins: BuildAdvicesRequest
 * makes the form body from the kernel and the database, and PostAdvicesRequest sends it to the
 * address from RequestUrl. The answer goes to one temporary file, is converted into a second and
 * is read back from there. Nothing is returned when there is nothing to ask or a step fails, while
 * cancelling throws, so that the caller can tell a stop from a failure.
 */
#include "loading/RecommendationsClient.h"

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/FileHelpers.h"
#include "loading/IncomingText.h"
#include "loading/TemporaryFile.h"
#include "platform/http/HttpSession.h"
#include "platform/jobs/CKdException.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

// PostAdvicesRequest fills the two %s, first the agent and then the server root.
constexpr const char* kHeaders =
    "Content-Type: application/x-www-form-urlencoded\r\nAccept-Charset: windows-1251\r\nUser-Agent: %s\r\n"
    "Accept: */*\r\nReferer: %s\r\n";

// In a form body a plus sign stands for a space, so 1 and 3 joined as 1+3 arrive as a list parted
// by spaces.
void Join(std::string& list, unsigned long value)
{
    if (!list.empty())
        list += '+';
    list += std::to_string(value);
}

} // namespace

std::optional<std::string> RecommendationsClient::BuildAdvicesRequest(const CKdKernel& kernel, const CKdBase& base,
                                                                      std::time_t newest)
{
    std::string advisers;
    for (const auto& adviser : kernel.GetAdvisers())
        if (adviser->GetAutoLoad() != 0)
            Join(advisers, adviser->GetId());
    std::string channels;
    for (const auto& locale : base.Locales()) {
        if (!locale->IsSubscribed())
            continue;
        // A channel the kernel does not find gives null and is left out.
        const CKdChannel* channel = kernel.FindChannel(locale->GetChannel(), true);
        if (channel != nullptr && channel->GetAvailable() != 0)
            Join(channels, channel->GetId());
    }
    if (advisers.empty() || channels.empty())
        return std::nullopt;
    std::string body = "advisers=" + advisers + "&channels=" + channels;
    // Zero leaves the field out. Otherwise the time is sent in UTC, with tm_mon counted from 0 and
    // tm_year from 1900: 86400 gives 02.01.1970+00:00:00.
    if (newest != 0) {
        std::tm fields{};
        gmtime_r(&newest, &fields);
        body += kd::Format("&last=%02d.%02d.%04d+%02d:%02d:%02d", fields.tm_mday, fields.tm_mon + 1,
                           fields.tm_year + 1900, fields.tm_hour, fields.tm_min, fields.tm_sec);
    }
    return body;
}

std::optional<std::string> RecommendationsClient::RequestUrl(const std::string& serverRoot)
{
    const std::size_t scheme = serverRoot.find("://");
    if (scheme == std::string::npos)
        return std::nullopt;
    const std::string name = kd::ToLower(serverRoot.substr(0, scheme));
    if (name != "http" && name != "https")
        return std::nullopt;
    // The search starts behind the two slashes, for http at 4 + 3 = 7. Without a path it gives
    // npos, and substr then takes the whole root.
    const std::size_t path = serverRoot.find('/', scheme + 3);
    const std::string host = serverRoot.substr(0, path);
    // Nothing between the slashes and the path means that the root names no host.
    if (host.size() <= scheme + 3)
        return std::nullopt;
    return host + kObject;
}

std::optional<std::string> RecommendationsClient::PostAdvicesRequest(kd::HttpSession& session,
                                                                     const std::string& serverRoot,
                                                                     const std::filesystem::path& cacheFolder,
                                                                     const std::string& body)
{
    const std::optional<std::string> url = RequestUrl(serverRoot);
    if (!url)
        return std::nullopt;
    // Made before the post, so that nothing is sent when the cache folder cannot take the answer.
    TemporaryFile answer = TemporaryFile::Make(cacheFolder, "adv");
    if (answer.Empty())
        return std::nullopt;
    if (session.Cancelled())
        throw kd::CKdException();
    const std::string headers = kd::Format(kHeaders, session.Settings().agent.c_str(), serverRoot.c_str());
    const kd::HttpResult result = session.Post(*url, headers, body);
    // The flag is asked again because it may have been raised while the post ran; even a complete
    // answer is then dropped.
    if (result.outcome == kd::HttpOutcome::Cancelled || session.Cancelled())
        throw kd::CKdException();
    if (!result.Done() || result.status >= 400 || !WriteWholeFile(answer.Path(), result.body))
        return std::nullopt;
    const TemporaryFile text = TemporaryFile::Make(cacheFolder, "adv");
    if (text.Empty() || !PrepareText(answer.Path(), text.Path()))
        return std::nullopt;
    return ReadWholeFile(text.Path());
}
