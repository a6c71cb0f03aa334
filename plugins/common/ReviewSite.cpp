/*
 * Drives one review search from the film's titles to the finished page list, leaving the
 * site-specific steps to virtual methods. The public Run checks the request and builds the
 * ReviewSearch; the second Run calls SearchFilms, whose SearchTitle calls are expected to fill
 * candidates_, then processes the candidates and after them the direct pages. The pages gather in
 * the ReviewSearch until HandOver passes them to the request. A failed title search ends the run,
 * while a failed page only turns the result into KD_RESULT_ERROR.
 */
#include "plugins/common/ReviewSite.h"

#include <exception>

#include "platform/text/StringOps.h"
#include "plugins/common/PageText.h"

namespace kd::plugin {

// With atSlash, "A<TAB>B/C" gives A, B and C, but "A/B" without a TAB stays one title, because the
// slash counts only after the first TAB. A null text gives an empty list.
std::vector<std::string> ReviewSite::SplitTitles(const char* titles, bool atSlash)
{
    std::vector<std::string> list;
    if (titles == nullptr)
        return list;
    std::string_view rest = titles;
    const std::size_t tab = rest.find('\t');
    list.emplace_back(rest.substr(0, tab));
    rest.remove_prefix(tab == std::string_view::npos ? rest.size() : tab + 1);
    const char separator = atSlash ? '/' : '\t';
    while (tab != std::string_view::npos) {
        const std::size_t next = rest.find(separator);
        list.emplace_back(rest.substr(0, next));
        if (next == std::string_view::npos)
            break;
        rest.remove_prefix(next + 1);
    }
    // Trimming serves only the test for emptiness; the titles that stay keep their outer blanks.
    std::erase_if(list, [](const std::string& title) { return Trimmed(title).empty(); });
    return list;
}

std::int32_t ReviewSite::Run(ReviewRequest& request, const std::string& displayTitle, const SiteSettings& site)
{
    // Nothing may leave the shared object as an exception.
    try {
        if (!ReviewSearch::IsUsable(request, traits_.localTitles))
            return KD_RESULT_MISSING;
        // Made inside the try block, so that its destructor has run before the catch below returns
        // the error code.
        ReviewSearch search(request, displayTitle, site);
        return Run(search);
    } catch (...) {
        return KD_RESULT_ERROR;
    }
}

bool ReviewSite::SearchFilms(ReviewSearch& search)
{
    search.Status(T(traits_.searchStatus));
    if (traits_.searchLogLine != nullptr)
        search.Log(T(traits_.searchLogLine));
    const ReviewQuery& query = search.Query();
    const std::vector<std::string> titles =
        SplitTitles(traits_.localTitles ? query.russianTitles : query.originalTitles, traits_.splitAtSlash);
    long total = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (search.Cancelled()) {
            // The remainder is the last of at least two titles; a single title does not count as
            // one. Either way false goes back, so Run sends the list failure and returns
            // KD_RESULT_ERROR.
            const bool remainder = i > 0 && i + 1 == titles.size();
            if (!remainder || traits_.cancelLineBeforeRemainder)
                search.LogCancelled();
            return false;
        }
        long entries = 0;
        const bool found = SearchTitle(search, titles[i], entries);
        total += entries;
        if (!found)
            return false;
    }
    // The format takes two long values, the entries seen and then the number chosen, so a site's
    // own foundFormat must keep that order and type.
    const std::string report = total < 1 ? T(traits_.noneFound) : Format(T(traits_.foundFormat).c_str(), total, Chosen());
    search.Log(T("Состояние: ") + report + ".");
    search.Status(report);
    return true;
}

std::int32_t ReviewSite::Run(ReviewSearch& search)
{
    if (!SearchFilms(search)) {
        search.Status(T(traits_.listFailure));
        return KD_RESULT_ERROR;
    }
    if (search.Cancelled()) {
        search.LogCancelled();
        return KD_RESULT_CANCELLED;
    }
    std::int32_t result = KD_RESULT_SUCCESS;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (search.Cancelled()) {
            search.LogCancelled();
            search.HandOver(traits_.fetchOrder);
            return KD_RESULT_CANCELLED;
        }
        // A failure does not stop the loop, and a later success does not clear the error, so pages
        // already fetched still reach the list.
        if (!ProcessCandidate(search, i)) {
            search.Status(T(traits_.pageFailure));
            result = KD_RESULT_ERROR;
        }
    }
    for (std::size_t i = 0; i < DirectPageCount(); ++i) {
        if (search.Cancelled()) {
            if (traits_.cancelLineBeforeDirect)
                search.LogCancelled();
            search.HandOver(traits_.fetchOrder);
            return KD_RESULT_CANCELLED;
        }
        if (!ProcessDirectPage(search, i)) {
            search.Status(T(traits_.pageFailure));
            result = KD_RESULT_ERROR;
        }
    }
    // Asked before HandOver, so that the closing status does not depend on what the hand-over
    // leaves in Pages().
    const bool any = !search.Pages().empty();
    if (!search.HandOver(traits_.fetchOrder))
        result = KD_RESULT_ERROR;
    if (any)
        search.Status(T("Поиск закончен. Подождите, пока загрузятся изображения..."));
    return result;
}

} // namespace kd::plugin
