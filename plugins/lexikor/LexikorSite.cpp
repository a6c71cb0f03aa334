/*
 * Searches Lexikor by title and turns each accepted hit into a local article page. The normalised
 * title serves both as the search text and as the form ParseArticleList compares hits with. That
 * list fills candidates_, whose url holds only the query part of the article's address;
 * ProcessCandidate completes it, downloads the article and has it cut. The final year check has to
 * wait until then, because only the article's head gives the year reliably enough to fill the
 * fields.
 */
#include "plugins/lexikor/LexikorSite.h"

#include "platform/text/StringOps.h"
#include "plugins/common/PageText.h"
#include "plugins/lexikor/LexikorPages.h"

namespace kd::plugin {

SiteSettings LexikorSite::Defaults() { return {.host = "www.lexikor.example"}; }

LexikorSite::LexikorSite()
    : ReviewSite({.localTitles = true,
                  .searchStatus = "Загружаем список статей...",
                  .listFailure = "Невозможно загрузить список статей!",
                  .pageFailure = "Невозможно загрузить статью!",
                  .noneFound = "Ни одной подходящей статьи не найдено.",
                  .foundFormat = "Найдено %ld статей. Из них отобрано %ld."})
{
}

bool LexikorSite::SearchTitle(ReviewSearch& search, const std::string& title, long& entries)
{
    // No year is wanted from the query, but the function needs somewhere to write its 0.
    std::uint32_t none = 0;
    const std::string query = lexikor::NormalizeRussianTitle(title, false, none);
    const std::string url =
        "http://" + search.Site().host + "/cinema/srch.asp?rubr=&search=" + PercentEncode(query);
    search.Log(Format(T("Состояние: Начинаем поиск: %s.").c_str(), url.c_str()));
    ReviewSearch::Fetch fetch;
    fetch.answer = ReviewSearch::Answer::SearchPage;
    std::string page;
    if (!search.Get(url, fetch, page))
        return false;
    return lexikor::ParseArticleList(page, query, search.Query().year, candidates_, entries, search.Logger());
}

bool LexikorSite::ProcessCandidate(ReviewSearch& search, std::size_t index)
{
    const Candidate& candidate = candidates_[index];
    const std::string status = Format(T("Загружаем статью про фильм %s").c_str(), candidate.title.c_str());
    const std::string url = "http://" + search.Site().host + "/cinema/Encyclop.asp?" + candidate.url;
    ReviewSearch::Fetch fetch;
    fetch.answer = ReviewSearch::Answer::Article;
    std::string page;
    if (!search.FetchCandidate(status, url, fetch, page))
        return false;
    FoundPage found;
    std::string file;
    if (!lexikor::CutArticlePage(page, file, found))
        return Unrecognised(search.Logger());
    // A film outside the year window is turned down, not failed: the method reports it and returns
    // true without adding a page. The test must stay before AddPage, which is given the fields by
    // move.
    if (search.OutsideYearWindow(found.year)) {
        search.Log(T("Описание фильма отклонено."));
        search.Status(T("Описание фильма отклонено."));
        return true;
    }
    return search.AddPage("lxk", std::move(file), std::move(found), url, T("Lexikor"));
}

} // namespace kd::plugin
