/*
 * Runs a review plug-in in-process with no network and keeps what it does for a test to examine. A
 * test stores pages by exact address, then Run fills the request block with pointers into the
 * object and lets the site work through the static callbacks, which find their way back by the
 * session or context pointer. Requests and status lines are collected as they arrive, while pages
 * and log text are read out of the list and the stream on demand. Because the block, the sink and
 * the query all point into the object, it has to stay in place and outlive the run.
 */
#pragma once
// The host of the plug-in tests: a web of canned pages by address behind
// the host table of the module boundary (no sockets), a request block for
// one film with a page folder, a run log and a recorder of the status lines,
// and the pages a run returned, read back from its list.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ReviewPageList.h"
#include "modules/include/KadrumModule.h"
#include "plugins/common/PageText.h"
#include "plugins/common/ReviewSite.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace kd::test {

// One call as the plug-in made it; a GET leaves the body empty, and headers passed as NULL are
// kept as an empty text.
struct WebRequest {
    std::string method;
    std::string url;
    std::string headers;
    std::string body;
};

// A returned node, its texts in UTF-8 ("<null>" for a NULL text).
struct ReturnedPage {
    std::string path;
    std::string source;
    std::string address;
    std::string russianTitles;
    std::string originalTitles;
    std::string directors;
    std::string nativeDirectors;
    std::uint32_t year = 0;
    std::vector<std::uint8_t> countries;
    std::vector<std::uint8_t> genres;
    std::string file; // the page file's content, as it is
};

// Not copyable: the sink, the session and the query's owner hold this object's address, and the
// log stream is closed in the destructor.
class FakeWeb {
public:
    FakeWeb() : folder_("kadrum-plugin"), log_(std::tmpfile())
    {
        // The slash at the end makes the text a prefix to which a file name can be appended
        // directly.
        pageFolder_ = folder_.Path().string() + "/";
    }
    ~FakeWeb()
    {
        // The nodes belong to whoever holds the request, so the list is given up here, before the
        // members and with them the temporary folder go.
        ReviewPageList(request_.pages).Reset();
        if (log_ != nullptr)
            std::fclose(log_);
    }
    FakeWeb(const FakeWeb&) = delete;
    FakeWeb& operator=(const FakeWeb&) = delete;

    // The page of an address (bytes as the site sends them).
    void Page(const std::string& url, std::string body, int status = 200) { pages_[url] = {status, std::move(body)}; }
    // The request of this address finds the cancel flag raised while it runs.
    void CancelDuring(const std::string& url) { cancelAt_ = url; }
    void RaiseCancel() { cancel_ = 1; }

    // The block for a film of the titles (UTF-8, TAB-joined) and year.
    ReviewRequest& Request(const char* russianTitles, const char* originalTitles, std::uint32_t year)
    {
        // The converted titles live in members because the query keeps bare pointers to their
        // characters; a local string would be gone before the run. NULL stays NULL and is not
        // turned into an empty title.
        russian_ = russianTitles != nullptr ? std::optional(W(russianTitles)) : std::nullopt;
        original_ = originalTitles != nullptr ? std::optional(W(originalTitles)) : std::nullopt;
        query_ = ReviewQuery{};
        query_.russianTitles = russian_ ? russian_->data() : nullptr;
        query_.originalTitles = original_ ? original_->data() : nullptr;
        query_.year = year;
        // SendLine compares this with its own object and records only lines that carry the same
        // owner.
        query_.owner = this;
        request_ = ReviewRequest{};
        request_.host = &host_;
        request_.session = this;
        request_.proxyUser = "";
        request_.proxyPassword = "";
        request_.statusLines = &sink_;
        request_.query = &query_;
        request_.pageFolder = pageFolder_.c_str();
        request_.cancel = &cancel_;
        request_.log = log_;
        return request_;
    }

    template <typename Site>
    std::int32_t Run(const char* russianTitles, const char* originalTitles, std::uint32_t year,
                     plugin::SiteSettings settings = Site::Defaults())
    {
        ReviewRequest& request = Request(russianTitles, originalTitles, year);
        // Tests run without real waiting; the search still counts its pauses, so their number can
        // be checked.
        settings.pause = std::chrono::milliseconds(0);
        // A request the site cannot use ends here without a search, so pauses keeps its earlier
        // value.
        if (!plugin::ReviewSearch::IsUsable(request, (Site::kIdentity.dataTypes & KD_DATA_LOCAL_TITLE) != 0))
            return KD_RESULT_MISSING;
        plugin::ReviewSearch search(request, plugin::T(Site::kIdentity.title), settings);
        Site site;
        const std::int32_t result = site.Run(search);
        pauses = search.PausesTaken();
        return result;
    }

    // The nodes of the list, in list order (the list stays).
    std::vector<ReturnedPage> Returned() const
    {
        std::vector<ReturnedPage> pages;
        for (const ReviewPage* node = request_.pages; node != nullptr; node = node->next) {
            ReturnedPage page;
            page.path = node->path != nullptr ? node->path : "<null>";
            page.source = Text(node->source);
            page.address = Text(node->address);
            page.russianTitles = Text(node->russianTitles);
            page.originalTitles = Text(node->originalTitles);
            page.directors = Text(node->directors);
            page.nativeDirectors = Text(node->nativeDirectors);
            page.year = node->year;
            page.countries.assign(node->countries, node->countries + node->countryCount);
            page.genres.assign(node->genres, node->genres + node->genreCount);
            // Read at once, so the page file must still be in the folder when Returned is called.
            page.file = ReadText(page.path);
            pages.push_back(std::move(page));
        }
        return pages;
    }

    // The run log in UTF-8, one entry per line.
    std::vector<std::string> LogLines() const
    {
        // The plug-in writes through the same buffered stream; flushing comes before the read from
        // the start.
        std::fflush(log_);
        std::vector<std::string> lines;
        std::string text = U(ReadStream(log_));
        std::size_t from = 0;
        // Only text closed by a line feed counts as an entry; a rest without one is left out.
        for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
            lines.push_back(text.substr(from, end - from));
            from = end + 1;
        }
        return lines;
    }
    // Compares the entire line, full stops included, not a part of it.
    bool Logged(const std::string& utf8) const
    {
        for (const std::string& line : LogLines())
            if (line == utf8)
                return true;
        return false;
    }
    // The files left in the page folder.
    std::size_t FilesLeft() const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            ++count;
        return count;
    }
    std::vector<std::string> Urls() const
    {
        std::vector<std::string> urls;
        for (const WebRequest& request : requests)
            urls.push_back(request.url);
        return urls;
    }

    std::vector<WebRequest> requests;
    std::vector<std::string> statusLines; // UTF-8
    int pauses = 0;                       // the waits before pages of the last run

private:
    static std::string Text(const char* text) { return text != nullptr ? U(text) : "<null>"; }

    static std::string ReadStream(std::FILE* file)
    {
        std::string text;
        std::rewind(file);
        char block[4096];
        for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
            text.append(block, got);
        // Back to the end, so that the next log entry is appended. C also demands a reposition
        // between reading and writing on one stream.
        std::fseek(file, 0, SEEK_END);
        return text;
    }

    std::int32_t Answer(const WebRequest& seen, std::int32_t* status, KdHttpBody* body)
    {
        // Recorded before the outcome is known, so cancelled and failed requests show up in the
        // list too.
        requests.push_back(seen);
        if (seen.url == cancelAt_) {
            cancel_ = 1;
            return KD_RESULT_CANCELLED;
        }
        // On a miss, status and body stay as the caller set them.
        const auto page = pages_.find(seen.url);
        if (page == pages_.end())
            return KD_RESULT_ERROR;
        *status = page->second.first;
        body->size = static_cast<std::uint32_t>(page->second.second.size());
        // One byte more than the size holds the closing zero. An empty page thus still gets a
        // block: size 0, one byte allocated. The block is handed to the caller and not freed here.
        body->data = static_cast<char*>(std::malloc(body->size + 1));
        std::memcpy(body->data, page->second.second.c_str(), body->size + 1);
        return KD_RESULT_SUCCESS;
    }
    static std::int32_t Get(void* session, const char* url, const char* headers, volatile const std::int32_t*,
                            std::int32_t* status, KdHttpBody* body)
    {
        return static_cast<FakeWeb*>(session)->Answer({"GET", url, headers != nullptr ? headers : "", {}}, status,
                                                      body);
    }
    static std::int32_t Post(void* session, const char* url, const char* headers, const void* data,
                             std::uint32_t size, volatile const std::int32_t*, std::int32_t* status,
                             KdHttpBody* body)
    {
        // The data is taken by its size, so it needs no closing zero.
        return static_cast<FakeWeb*>(session)->Answer(
            {"POST", url, headers != nullptr ? headers : "", std::string(static_cast<const char*>(data), size)},
            status, body);
    }
    static void SendLine(void* context, StatusLine* line)
    {
        // The sink takes over the line and its text: both are freed here, even when the owner
        // differs and nothing is recorded.
        auto* web = static_cast<FakeWeb*>(context);
        if (line->owner == web)
            web->statusLines.push_back(U(line->text));
        std::free(line->text);
        std::free(line);
    }

    // Declared first and so destroyed last, after the members that depend on the folder path.
    TempFolder folder_;
    std::string pageFolder_;
    std::FILE* log_;
    std::map<std::string, std::pair<int, std::string>> pages_;
    std::string cancelAt_;
    // Shared with the plug-in through the request block. Nothing here lowers it again, so a raised
    // flag also holds for a later run of the same object.
    std::int32_t cancel_ = 0;
    std::optional<std::string> russian_;
    std::optional<std::string> original_;
    ReviewQuery query_{};
    ReviewRequest request_{};
    const KdHttpHost host_{&FakeWeb::Get, &FakeWeb::Post};
    const KdLogSink sink_{this, &FakeWeb::SendLine};
};

} // namespace kd::test
