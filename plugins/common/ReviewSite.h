#pragma once
// The procedure every review plug-in runs inside LoadReviews: check the
// block, search the site for each title of the film, fetch each candidate
// page (and each film page a search answered with directly), turn every
// page into a node of the list and report. A cancel is looked for before
// each title, each candidate and each direct page. A site fills in its
// searches, fetches and texts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plugins/common/Candidate.h"
#include "plugins/common/ReviewSearch.h"

namespace kd::plugin {

class ReviewSite {
public:
    // The site's texts (UTF-8 in the sources) and its way through the steps.
    struct Traits {
        bool localTitles = false;              // searches by the local titles, else the original ones
        bool splitAtSlash = false;             // titles after the first one are separated by "/"
        bool cancelLineBeforeRemainder = true; // logs a cancel found before the last title
        bool cancelLineBeforeDirect = true;    // logs a cancel found before a direct page
        bool fetchOrder = true;                // the list in fetch order, else newest first
        const char* searchStatus = "Загружаем список фильмов...";
        const char* searchLogLine = nullptr;
        const char* listFailure = "Невозможно загрузить список фильмов!";
        const char* pageFailure = "Невозможно загрузить описание фильма!";
        const char* noneFound = "Ни одного подходящего фильма не найдено.";
        const char* foundFormat = "Найдено %ld фильмов. Из них отобрано %ld.";
    };

    explicit ReviewSite(Traits traits) : traits_(traits) {}
    virtual ~ReviewSite() = default;

    // The whole call; the result code of the interface. Never throws.
    std::int32_t Run(ReviewRequest& request, const std::string& displayTitle, const SiteSettings& site);
    // The same on a search already made (for the tests).
    std::int32_t Run(ReviewSearch& search);

    // The query's titles in search order: the first ends at the first TAB,
    // the others are separated by TABs (or by "/" when asked); empty ones
    // are left out.
    static std::vector<std::string> SplitTitles(const char* titles, bool atSlash);

protected:
    // Searches one title; adds the entries of the site's lists it saw.
    virtual bool SearchTitle(ReviewSearch& search, const std::string& title, long& entries) = 0;
    // How many of the entries were chosen (the report's second number).
    virtual long Chosen() const { return static_cast<long>(candidates_.size()); }
    // Fetches the candidate's page and adds its page; false when it failed.
    virtual bool ProcessCandidate(ReviewSearch& search, std::size_t index) = 0;
    virtual std::size_t DirectPageCount() const { return 0; }
    virtual bool ProcessDirectPage(ReviewSearch&, std::size_t) { return false; }

    // What the searches chose, in the order found.
    std::vector<Candidate> candidates_;

private:
    bool SearchFilms(ReviewSearch& search);

    const Traits traits_;
};

} // namespace kd::plugin
