#include "fuzz/ReviewFuzz.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

#include "core/CountryTable.h"
#include "core/GenreTable.h"
#include "core/HtmlScripts.h"
#include "core/ReviewPageList.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace kd::fuzz {

namespace {

// Borrows the input's bytes without copying them, so they must outlive the request.
struct Answer {
    const std::uint8_t* data;
    std::size_t size;
};

// The answer's body is exactly the input's bytes, so that reading past them
// is caught.
std::int32_t AnswerGet(void* session, const char*, const char*, volatile const std::int32_t*, std::int32_t* status,
                       KdHttpBody* body)
{
    const auto* answer = static_cast<const Answer*>(session);
    // An empty answer still asks for one byte, because malloc(0) may return null and would then
    // pass for a failed allocation. The size reported below stays 0.
    body->data = static_cast<char*>(std::malloc(std::max<std::size_t>(answer->size, 1)));
    if (body->data == nullptr)
        return KD_RESULT_ERROR;
    // The input pointer may be null when the size is 0, and memcpy must not be given a null
    // pointer even for no bytes.
    if (answer->size > 0)
        std::memcpy(body->data, answer->data, answer->size);
    body->size = static_cast<std::uint32_t>(answer->size);
    *status = 200;
    return KD_RESULT_SUCCESS;
}

std::int32_t RefusePost(void*, const char*, const char*, const void*, std::uint32_t, volatile const std::int32_t*,
                        std::int32_t*, KdHttpBody*)
{
    return KD_RESULT_ERROR;
}

// Checks a tab-separated list. An absent list passes, but a present one must have text in each
// item: "A\tB" passes, while "", "A\t" and "A\t\tB" fail. The last item has no tab after it, so
// the loop returns only after checking it.
void CheckList(const std::optional<std::string>& list, const char* what)
{
    if (!list)
        return;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = list->find('\t', from);
        const std::size_t end = tab == std::string::npos ? list->size() : tab;
        if (Trimmed(std::string_view(*list).substr(from, end - from)).empty())
            Fail(std::string("a cut page has an empty item in its ") + what + ": \"" + *list + "\"");
        if (tab == std::string::npos)
            return;
        from = tab + 1;
    }
}

} // namespace

std::string ReceivePage(const std::uint8_t* data, std::size_t size, bool latin1)
{
    static const KdHttpHost host{&AnswerGet, &RefusePost};
    Answer answer{data, size};
    ReviewQuery query{};
    // The request holds plain pointers to the host, the answer and the query, so these must live
    // until the search is done. The host is static, the other two are locals of this call.
    ReviewRequest request{};
    request.host = &host;
    request.session = &answer;
    request.query = &query;
    plugin::SiteSettings site;
    // No pause between requests, which would only slow the fuzzing.
    site.pause = std::chrono::milliseconds(0);
    plugin::ReviewSearch search(request, "Fuzz", site);
    plugin::ReviewSearch::Fetch fetch;
    fetch.latin1 = latin1;
    std::string text;
    if (!search.Get("http://reviews.example.org/page", fetch, text))
        Fail("a page that arrived is not received");
    return text;
}

const plugin::LineLog& QuietLog()
{
    static const plugin::LineLog log = [](const std::string&) {};
    return log;
}

// The prefix must be in lower case, since only the candidate's address is lowered before the
// comparison. An address shorter than the prefix fails too.
void CheckCandidates(const std::vector<plugin::Candidate>& candidates, std::string_view urlPrefix)
{
    std::set<std::string> urls;
    for (const plugin::Candidate& candidate : candidates) {
        // Links are found in any letter case and kept as the page writes them.
        if (kd::ToLower(candidate.url).compare(0, urlPrefix.size(), urlPrefix) != 0)
            Fail("a candidate's address does not begin with " + std::string(urlPrefix) + ": " + candidate.url);
        if (candidate.title.empty())
            Fail("a candidate has no title: " + candidate.url);
        // A year of 0 means unknown and passes. Otherwise two years either way are allowed: 1970
        // to 1974 pass, while 1969 fails because 1969 + 2 is below 1972.
        if (candidate.year != 0 && (candidate.year + 2 < kReviewYear || candidate.year > kReviewYear + 2))
            Fail("a candidate's year does not fit: " + std::to_string(candidate.year));
        // Duplicates are compared as written, so two addresses that differ only in letter case
        // count as different.
        if (!urls.insert(candidate.url).second)
            Fail("a candidate is there twice: " + candidate.url);
    }
}

void CheckFoundPage(const plugin::FoundPage& page, const std::string& file)
{
    CheckList(page.russianTitles, "Russian titles");
    CheckList(page.originalTitles, "original titles");
    CheckList(page.directors, "directors");
    CheckList(page.nativeDirectors, "native directors");
    if (page.year > 9999)
        Fail("a cut page's year has more than four digits: " + std::to_string(page.year));
    for (const std::uint8_t code : page.countries)
        if (CountryTable::Find(code) == nullptr)
            Fail("a cut page has a country code not in the table: " + std::to_string(code));
    for (const std::uint8_t id : page.genres)
        if (FindGenreRow(id) < 0)
            Fail("a cut page has a genre id not in the table: " + std::to_string(id));
    ReviewPage* node = page.MakeNode();
    if (node == nullptr)
        Fail("a cut page makes no node");
    // The node is a raw pointer owned here; without this call each input would leak one.
    ReviewPageList::FreePage(node);

    // What the plug-in writes: the file without what could run in it.
    std::string saved = file;
    HtmlScripts::Remove(saved);
    // Removing a script joins the text on either side of it, which could form a new one. A second
    // pass that changes nothing shows that the first left none it can recognise.
    std::string again = saved;
    HtmlScripts::Remove(again);
    if (again != saved)
        Fail("a saved page still holds scripts: " + saved);
}

} // namespace kd::fuzz
