/*
 * Searches the site for one title at a time and collects either list candidates or whole film
 * pages, which are processed later. A candidate is downloaded in ProcessCandidate, whereas a
 * direct page is already held in directPages_; both end in AddReviewPage, which cuts the page,
 * checks it and hands it on. Searches go to the first host, and site links in saved pages point to
 * the second.
 */
#include "plugins/screenlog/ScreenlogSite.h"

#include <algorithm>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "plugins/common/EnglishTitle.h"
#include "plugins/common/PageText.h"
#include "plugins/screenlog/ScreenlogPages.h"

namespace kd::plugin {

SiteSettings ScreenlogSite::Defaults()
{
    return {.host = "search.screenlog.example", .secondHost = "www.screenlog.example"};
}

ScreenlogSite::ScreenlogSite()
    : ReviewSite({.localTitles = false,
                  .cancelLineBeforeRemainder = false,
                  .fetchOrder = false})
{
}

bool ScreenlogSite::SearchTitle(ReviewSearch& search, const std::string& title, long& entries)
{
    const std::string normal = NormalizeEnglishTitle(title, false);
    const std::string url = "http://" + search.Site().host + "/find?tt=on;mx=20;q=" + FormEncode(normal);
    search.Log(Format(T("Состояние: Начинаем поиск: %s.").c_str(), url.c_str()));
    ReviewSearch::Fetch fetch;
    fetch.answer = ReviewSearch::Answer::SearchPage;
    fetch.spacedCharset = true;
    fetch.latin1 = true;
    std::string text;
    if (!search.Get(url, fetch, text))
        return false;
    if (search.Cancelled()) {
        search.LogCancelled();
        return false;
    }
    if (!screenlog::IsResultList(text)) {
        // Different titles can lead to the same film page, so pages are compared by their full
        // text and a repeated one is neither kept nor counted.
        if (std::find(directPages_.begin(), directPages_.end(), text) == directPages_.end()) {
            directPages_.push_back(text);
            ++entries;
        }
        return true;
    }
    // The search address keeps the blanks between words, but ParseFilmList compares without them.
    std::string query = normal;
    Remove(query, ' ');
    return screenlog::ParseFilmList(text, query, search.Query().year, search.Site().host, candidates_, entries,
                                    search.Logger());
}

bool ScreenlogSite::ProcessCandidate(ReviewSearch& search, std::size_t index)
{
    const Candidate& candidate = candidates_[index];
    const std::string status = ReviewSearch::FilmStatus(candidate.title, candidate.year);
    ReviewSearch::Fetch fetch;
    fetch.latin1 = true;
    std::string page;
    if (!search.FetchCandidate(status, candidate.url, fetch, page))
        return false;
    return AddReviewPage(search, page, candidate.url, false);
}

bool ScreenlogSite::ProcessDirectPage(ReviewSearch& search, std::size_t index)
{
    const std::string& page = directPages_[index];
    // The page came as the answer to a search address, so its own address is read from its text
    // and may be empty.
    return AddReviewPage(search, page, screenlog::DirectPageAddress(page, search.Site().secondHost), true);
}

bool ScreenlogSite::AddReviewPage(ReviewSearch& search, const std::string& page, std::string url, bool direct)
{
    FoundPage found;
    std::string file;
    if (!screenlog::CutFilmPage(page, search.Site().secondHost, file, found))
        return Unrecognised(search.Logger());
    // A film that does not fit is no failure, so the result is true. The check must come before
    // found is moved into AddPage.
    if (search.RejectsFilmPage(found, direct))
        return true;
    return search.AddPage("scl", std::move(file), std::move(found), std::move(url), T("Screenlog"));
}

} // namespace kd::plugin
