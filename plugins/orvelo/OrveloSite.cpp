/*
 * Posts the title to the site's search form and sorts the reply into three cases: a result list, a
 * notice of too many matches, or the page of a film itself. Lists are read page by page into
 * candidates_, while a film page that came straight back is kept whole in directPages_. The two
 * kinds are processed by separate methods that meet in AddReviewPage, where the page is cut,
 * checked against the film and added. A direct page needs no second download.
 */
#include "plugins/orvelo/OrveloSite.h"

#include <algorithm>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "plugins/common/EnglishTitle.h"
#include "plugins/common/PageText.h"
#include "plugins/orvelo/OrveloPages.h"

namespace kd::plugin {

namespace {

constexpr const char* kScript = "/cg/avg.dll";

} // namespace

SiteSettings OrveloSite::Defaults() { return {.host = "www.orvelo.example"}; }

OrveloSite::OrveloSite()
    : ReviewSite({.localTitles = false,
                  .cancelLineBeforeRemainder = false,
                  .cancelLineBeforeDirect = false,
                  .fetchOrder = false})
{
}

bool OrveloSite::SearchTitle(ReviewSearch& search, const std::string& title, long& entries)
{
    const std::string host = search.Site().host;
    const std::string normal = NormalizeEnglishTitle(title, false);
    const std::string form = Format("p=avg&srch=%s&TYPE=2", FormEncode(normal).c_str());
    search.Log(Format(T("Состояние: Начинаем поиск: %s.").c_str(), form.c_str()));
    std::string text;
    if (!search.PostForm("http://" + host + kScript, "http://" + host, form, text))
        return false;
    if (search.Cancelled()) {
        search.LogCancelled();
        return false;
    }
    const std::string lower = ToLower(text);
    if (lower.find("movie titles like:") != std::string::npos) {
        entries = 0;
        // The form is sent with blanks between the words, but ParseFilmList compares titles
        // without them.
        std::string query = normal;
        Remove(query, ' ');
        // Kept outside the loop because each round hands the last address back to ParseFilmList,
        // which compares the new one with it.
        std::string nextPage;
        const LineLog log = search.Logger();
        while (true) {
            if (!orvelo::ParseFilmList(text, query, search.Query().year, host, candidates_, nextPage, entries, log))
                return false;
            if (nextPage.empty())
                return true;
            search.Log(Format(T("Состояние: Начинаем поиск: %s.").c_str(), nextPage.c_str()));
            ReviewSearch::Fetch fetch;
            fetch.answer = ReviewSearch::Answer::SearchPage;
            fetch.spacedCharset = true;
            fetch.latin1 = true;
            fetch.emptyFails = true;
            std::string more;
            if (!search.Get(nextPage, fetch, more))
                return false;
            if (search.Cancelled()) {
                search.LogCancelled();
                return false;
            }
            // The new page is appended, so the next round reads the whole text again; films
            // already in candidates_ are recognised by their address and not added twice.
            text += more;
        }
    }
    // Too many matches count as a success that yields no candidates and no entries; only the log
    // tells of it.
    if (lower.find("sorry, there is too many possible matches, please adjust your search.") != std::string::npos) {
        search.Log(T("Состояние: Данных для поиска недостаточно. Возможно, найдутся не все фильмы."));
        return true;
    }
    // Different titles can lead to the same film page. It is compared by its full text and stored
    // once, yet every such reply counts as an entry.
    if (std::find(directPages_.begin(), directPages_.end(), text) == directPages_.end())
        directPages_.push_back(text);
    ++entries;
    return true;
}

bool OrveloSite::ProcessCandidate(ReviewSearch& search, std::size_t index)
{
    const Candidate& candidate = candidates_[index];
    const std::string status = ReviewSearch::FilmStatus(candidate.title, candidate.year);
    ReviewSearch::Fetch fetch;
    fetch.latin1 = true;
    fetch.emptyFails = true;
    std::string page;
    if (!search.FetchCandidate(status, candidate.url, fetch, page))
        return false;
    return AddReviewPage(search, page, candidate.url, false);
}

bool OrveloSite::ProcessDirectPage(ReviewSearch& search, std::size_t index)
{
    // A direct page came as the answer to a form, so the script's address stands in for one of its
    // own.
    return AddReviewPage(search, directPages_[index], "http://" + search.Site().host + kScript, true);
}

bool OrveloSite::AddReviewPage(ReviewSearch& search, const std::string& page, const std::string& url, bool direct)
{
    FoundPage found;
    std::string file;
    if (!orvelo::CutFilmPage(page, search.Site().host, file, found))
        return Unrecognised(search.Logger());
    // The check needs the fields that CutFilmPage filled and must come before they are moved into
    // AddPage. A rejected film is no error, hence true.
    if (search.RejectsFilmPage(found, direct))
        return true;
    return search.AddPage("orv", std::move(file), std::move(found), url, T("Orvelo"));
}

} // namespace kd::plugin
