/*
 * Turns the XML description of a site into page addresses and channels, then downloads the pages a
 * request still lacks. The constructor reads the description once; Run changes nothing in the
 * object and walks listing by listing, channel by channel, day by day. For each cell of the status
 * matrix short of something wanted, FillTemplate makes the address, the host's Get fetches it and
 * Save puts the page into the incoming folder. Each saved page becomes one node at the end of the
 * request's result list.
 */
#include "SiteDownloads.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <libxml/tree.h>

#include "XmlElements.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

constexpr std::time_t kDay = 86400;
// Upper bound for the Days attribute: "90" is read as 35, "0" as 1.
constexpr int kMostDays = 35;

void Log(std::FILE* log, const std::string& utf8)
{
    if (log != nullptr)
        std::fputs((kd::Utf8ToCp1251(utf8) + "\n").c_str(), log);
}

// Reads "1,5" into 1 and 5, dropping items outside 1 to 65535. The last item has no comma after
// it, so it ends at the text's size and the next position, size + 1, ends the loop. A text with no
// valid id gives an empty list, which Run takes as no restriction.
std::vector<std::uint16_t> ParseIds(const std::string& text)
{
    std::vector<std::uint16_t> ids;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const long id = kd::ReadDecimal(std::string_view(text).substr(at, comma - at));
        if (id > 0 && id <= 0xFFFF)
            ids.push_back(static_cast<std::uint16_t>(id));
        at = comma + 1;
    }
    return ids;
}

// Compares ASCII ranges directly, so the locale has no say and a byte of a multibyte character is
// not plain.
bool IsPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
           || c == '.' || c == '~';
}

std::string Escaped(const std::string& text)
{
    std::string escaped;
    // Works byte by byte: "a b" becomes "a%20b". Without the cast a byte above 7F could be
    // negative and print as eight hex digits. Save uses this for the file name too, where a '/' in
    // the site's Id turns into %2F and opens no subfolder.
    for (const char c : text)
        escaped += IsPlain(c) ? std::string(1, c) : kd::Format("%%%02X", static_cast<unsigned char>(c));
    return escaped;
}

// The type of the page by its address: the extension of the last part of
// the path when it is short and plain, else "htm".
std::string TypeOf(const std::string& url)
{
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 >= path.size()
        || path.size() - dot - 1 > 8)
        return "htm";
    std::string type = path.substr(dot + 1);
    if (!std::all_of(type.begin(), type.end(), [](char c) { return IsPlain(c) && c != '.' && c != '~'; }))
        return "htm";
    return kd::ToLower(type);
}

// A malloc copy with its terminator, null when memory runs out. Run releases it with free when a
// node cannot be finished.
char* Copy(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

SiteDownloads::SiteDownloads(xmlDoc* site)
{
    xmlNode* root = site != nullptr ? xmlDocGetRootElement(site) : nullptr;
    // Without a Site root the listings stay empty, so IsUsable answers false.
    if (root == nullptr || !IsElementNamed(root, "Site"))
        return;
    name_ = kd::ToLower(AttributeUtf8(root, "Id").value_or("site"));
    // The bits match those of the request's autoLoad and status bytes, so Run can combine them
    // directly.
    if (AttributeUtf8(root, "Programs").value_or("0") == "1")
        offers_ |= 1;
    if (AttributeUtf8(root, "Announces").value_or("0") == "1")
        offers_ |= 2;
    xmlNode* downloads = ChildElement(root, "Downloads");
    if (downloads == nullptr)
        return;
    if (const auto days = AttributeUtf8(downloads, "Days"))
        days_ = std::clamp<int>(kd::ReadDecimal(*days), 1, kMostDays);
    for (xmlNode* listing : ChildElements(downloads, "Listing")) {
        const std::string url = kd::Trimmed(AttributeUtf8(listing, "Url").value_or(""));
        const std::size_t scheme = url.find("://");
        const std::string kind = scheme == std::string::npos ? std::string() : kd::ToLower(url.substr(0, scheme));
        if (kind != "http" && kind != "https")
            continue;
        listings_.push_back({url, ParseIds(AttributeUtf8(listing, "Channels").value_or(""))});
    }
    for (xmlNode* group : ChildElements(ChildElement(root, "Channels"), "Group"))
        for (xmlNode* channel : ChildElements(group, "Channel")) {
            const long id = kd::ReadDecimal(AttributeUtf8(channel, "Id").value_or(""));
            // The first of two channels with one id stays; FindChannel sees those added so far and
            // serves as the test for duplicates.
            if (id <= 0 || id > 0xFFFF || FindChannel(static_cast<std::uint16_t>(id)) != nullptr)
                continue;
            std::string code = kd::Trimmed(AttributeUtf8(channel, "Code").value_or(""));
            channels_.push_back({static_cast<std::uint16_t>(id), code.empty() ? std::to_string(id) : code});
        }
}

// The pointer leads into channels_, which does not change after the constructor, so it holds for
// the whole of Run.
const SiteDownloads::Channel* SiteDownloads::FindChannel(std::uint16_t id) const
{
    for (const Channel& channel : channels_)
        if (channel.id == id)
            return &channel;
    return nullptr;
}

std::string SiteDownloads::FillTemplate(const std::string& pattern, std::time_t day, const std::string& code,
                                        std::uint16_t id)
{
    std::string url;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        // With no opening brace both positions are npos, so one test covers the end of the
        // placeholders and a brace left open; the rest is then copied as it stands.
        const std::size_t close = open == std::string::npos ? open : pattern.find('}', open);
        if (close == std::string::npos) {
            url += pattern.substr(at);
            break;
        }
        url += pattern.substr(at, open - at);
        const std::string name = pattern.substr(open + 1, close - open - 1);
        if (name == "channel") {
            url += Escaped(code);
        } else if (name == "id") {
            url += std::to_string(id);
        } else if (name == "date" || name.starts_with("date:")) {
            const std::string format = name == "date" ? "%Y%m%d" : name.substr(5);
            std::tm fields{};
            // The day is read in UTC, so the computer's time zone cannot shift the date.
            gmtime_r(&day, &fields);
            char text[128] = {};
            // strftime returns 0 when the result is empty or does not fit the 128 bytes; the
            // buffer cannot be relied on then, so nothing is added.
            if (std::strftime(text, sizeof text, format.c_str(), &fields) > 0)
                url += text;
        } else {
            // An unknown placeholder stays in the address, braces included.
            url += pattern.substr(open, close - open + 1);
        }
        at = close + 1;
    }
    return url;
}

std::string SiteDownloads::Save(const char* folder, const std::string& url, const Channel& channel, std::time_t day,
                                const KdHttpBody& body) const
{
    std::tm fields{};
    gmtime_r(&day, &fields);
    char date[16] = {};
    std::strftime(date, sizeof date, "%Y%m%d", &fields);
    std::string base = std::string(folder);
    if (!base.empty() && base.back() != '/')
        base += '/';
    const std::string stem = base + Escaped(name_) + "_" + std::to_string(channel.id) + "_" + date;
    const std::string type = TypeOf(url);
    // Written under a hidden name and renamed once complete, so that the
    // folder's scan never takes half a page.
    std::string pending = base + ".dl-XXXXXX";
    // mkstemp replaces the six X in place and creates the file in the target folder itself, so the
    // later rename stays within one file system.
    const int descriptor = ::mkstemp(pending.data());
    if (descriptor < 0)
        return {};
    std::size_t written = 0;
    // write may take less than it was given, so the loop goes on from where it stopped; an early
    // end shows as a size mismatch below.
    while (written < body.size) {
        const ssize_t count = ::write(descriptor, body.data + written, body.size - written);
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    // close stands first in the test so that it runs in either case; it can also report an error
    // of an earlier write.
    if (::close(descriptor) != 0 || written != body.size) {
        ::unlink(pending.c_str());
        return {};
    }
    // rename would replace an existing file, so taken names are passed over: the stem alone, then
    // "_1" up to "_999". Two listings that give the same channel, day and type thus end up side by
    // side.
    for (int number = 0; number < 1000; ++number) {
        const std::string path = stem + (number == 0 ? "" : "_" + std::to_string(number)) + "." + type;
        if (::access(path.c_str(), F_OK) == 0)
            continue;
        if (std::rename(pending.c_str(), path.c_str()) == 0)
            return path;
        break;
    }
    ::unlink(pending.c_str());
    return {};
}

std::int32_t SiteDownloads::Run(ProgramsRequest& request) const
{
    request.results = nullptr;
    // Wanted is what the site offers and the program loads by itself: offers 3 with autoLoad 1
    // gives 1.
    const std::uint8_t wanted = static_cast<std::uint8_t>(offers_ & request.autoLoad & 3);
    if (request.host == nullptr || request.host->Get == nullptr || request.statusMatrix == nullptr
        || request.channelCount <= 0 || request.dayCount <= 0 || request.incomingFolder == nullptr)
        return KD_RESULT_MISSING;
    if (wanted == 0)
        return KD_RESULT_POSTPONED;
    const std::time_t monday = static_cast<std::time_t>(request.firstDay) + kDaysBeforeThisWeek * kDay;
    const auto cancelled = [&] { return request.cancel != nullptr && *request.cancel != 0; };
    // Points at the link to fill next, so nodes are appended in fetch order and the first needs no
    // special case.
    LoadedFileNode** tail = &request.results;
    int asked = 0;
    int saved = 0;
    for (const Listing& listing : listings_) {
        for (std::int32_t position = 0; position < request.channelCount; ++position) {
            const std::uint16_t id = request.channels[position];
            const Channel* channel = FindChannel(id);
            if (channel == nullptr
                || (!listing.channels.empty()
                    && std::find(listing.channels.begin(), listing.channels.end(), id) == listing.channels.end()))
                continue;
            for (int offset = 0; offset < days_; ++offset) {
                const std::time_t day = monday + offset * kDay;
                // The row of the matrix, 28 + offset: a request of 35 days with Days 7 uses rows
                // 28 to 34, and later days fall outside and are skipped.
                const long index = static_cast<long>((day - request.firstDay) / kDay);
                if (index < 0 || index >= request.dayCount)
                    continue;
                const std::uint8_t status = request.statusMatrix[index * request.channelCount + position];
                // Skipped when all wanted bits are set; one missing bit is enough to fetch the
                // page.
                if ((status & wanted) == wanted)
                    continue;
                if (cancelled())
                    return KD_RESULT_CANCELLED;
                ++asked;
                const std::string url = FillTemplate(listing.url, day, channel->code, id);
                std::int32_t answer = 0;
                KdHttpBody body{};
                const std::int32_t got = request.host->Get(request.session, url.c_str(), nullptr, request.cancel,
                                                           &answer, &body);
                std::string path;
                if (got == KD_RESULT_SUCCESS && answer < 400 && body.size > 0)
                    path = Save(request.incomingFolder, url, *channel, day, body);
                // Freed before any return or continue below, whatever Get answered; the zeroed
                // body makes this a free of null when Get set nothing.
                std::free(body.data);
                if (got == KD_RESULT_CANCELLED)
                    return KD_RESULT_CANCELLED;
                if (path.empty()) {
                    Log(request.log, "Предупреждение: Не удалось загрузить " + url + ".");
                    continue;
                }
                // calloc leaves next null, which ends the list while this node is the last.
                auto* node = static_cast<LoadedFileNode*>(std::calloc(1, sizeof(LoadedFileNode)));
                auto* pairs = static_cast<std::uint16_t*>(std::malloc(2 * sizeof(std::uint16_t)));
                char* copy = Copy(path);
                if (node == nullptr || pairs == nullptr || copy == nullptr) {
                    std::free(node);
                    std::free(pairs);
                    std::free(copy);
                    return KD_RESULT_ERROR;
                }
                pairs[0] = id;
                pairs[1] = wanted;
                node->path = copy;
                node->firstDay = static_cast<std::int32_t>(day);
                node->lastDay = static_cast<std::int32_t>(day);
                node->pairCount = 1;
                node->pairs = pairs;
                *tail = node;
                tail = &node->next;
                ++saved;
                Log(request.log, "Состояние: Загружен файл " + url + ".");
            }
        }
    }
    if (saved > 0)
        return KD_RESULT_SUCCESS;
    // asked tells a request with nothing to fetch from one whose fetches all failed.
    return asked == 0 ? KD_RESULT_POSTPONED : KD_RESULT_ERROR;
}
