/*
 * Looks a film up in two stages that share candidates_. The title search reads result pages from a
 * queue, which each parsed page can lengthen, and collects the matching cards. Later each
 * candidate is downloaded, cut by CutReviewCard and handed to the search with its fields. The
 * candidate's kind ties the stages together: it picks the status text, the way the card is cut and
 * the source label.
 */
#include "plugins/kinorev/KinorevSite.h"

#include <set>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "plugins/common/PageText.h"
#include "plugins/kinorev/KinorevPages.h"

namespace kd::plugin {

SiteSettings KinorevSite::Defaults() { return {.host = "www.kinorev.example"}; }

KinorevSite::KinorevSite()
    : ReviewSite({.localTitles = true,
                  .splitAtSlash = true,
                  .searchStatus = "Загружаем список рецензий...",
                  .searchLogLine = "Состояние: Загружаем список рецензий.",
                  .listFailure = "Невозможно загрузить список рецензий!",
                  .pageFailure = "Невозможно загрузить рецензию!"})
{
}

bool KinorevSite::SearchTitle(ReviewSearch& search, const std::string& title, long& entries)
{
    entries = 0;
    std::string query = ToLower(title);
    Replace(query, '\xB8', '\xE5'); // ё as е
    // The title is the site's query text only, whatever it holds.
    std::vector<std::string> queue{"/find.asp?Search=Simple&types=film&titles=" + PercentEncode(query)};
    // Result pages can link to one another. A path already in this set is skipped, so no page is
    // fetched or counted twice within one title search.
    std::set<std::string> visited;
    const LineLog log = search.Logger();
    while (!queue.empty()) {
        const std::string path = queue.back();
        queue.pop_back();
        if (!visited.insert(path).second)
            continue;
        // The current path is already in the set here, so 20 pages are read and the 21st distinct
        // path ends the search as a success, keeping the candidates found so far.
        if (visited.size() > kPageLimit)
            return true;
        const std::string url = "http://" + search.Site().host + path;
        search.Log(Format(T("Состояние: Начинаем поиск: %s.").c_str(), url.c_str()));
        ReviewSearch::Fetch fetch;
        fetch.answer = ReviewSearch::Answer::SearchPage;
        fetch.spacedCharset = true;
        std::string page;
        if (!search.Get(url, fetch, page))
            return false;
        if (!kinorev::ParseReviewList(page, query, search.Query().year, candidates_, queue, entries, log))
            return false;
        if (search.Cancelled()) {
            search.LogCancelled();
            return false;
        }
    }
    return true;
}

bool KinorevSite::ProcessCandidate(ReviewSearch& search, std::size_t index)
{
    const Candidate& candidate = candidates_[index];
    const char* format = candidate.kind == kinorev::kFilmCard      ? "Загружаем рецензию на фильм %s"
                         : candidate.kind == kinorev::kReleaseCard ? "Загружаем рецензию на релиз %s"
                         : candidate.kind == kinorev::kDvdCard     ? "Загружаем рецензию на dvd-релиз %s"
                                                                   : "Загружаем рецензию на %s";
    std::string status = Format(T(format).c_str(), candidate.title.c_str());
    // Year 0 means unknown and is left out; 1999 appends " [1999]" to the status.
    if (candidate.year != 0)
        status += Format(" [%ld]", static_cast<long>(candidate.year));
    const std::string url = "http://" + search.Site().host + "/" + candidate.url;
    std::string page;
    if (!search.FetchCandidate(status, url, ReviewSearch::Fetch{}, page) || search.Cancelled())
        return false;
    FoundPage found;
    std::string file;
    if (!kinorev::CutReviewCard(page, candidate.kind, file, found))
        return Unrecognised(search.Logger());
    // The titles come from the result list and are set after the cut, so they replace any that
    // CutReviewCard stored.
    found.russianTitles = kinorev::SplitTitleVariants(candidate.title);
    const char* source = candidate.kind == kinorev::kReleaseCard ? "Kinorev - Релиз"
                         : candidate.kind == kinorev::kDvdCard   ? "Kinorev - DVD"
                                                                 : "Kinorev";
    return search.AddPage("knr", std::move(file), std::move(found), url, T(source));
}

} // namespace kd::plugin
