#pragma once
// One LoadReviews call as the plug-ins' shared code sees it: the request
// block, the site, the run log and the status lines, the host's HTTP with
// the conventions every site follows, the pause before each page, the page
// files and the pages found so far. Pages that were not handed over to the
// list when the call ends lose their files.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/include/KadrumModule.h"
#include "plugins/common/FoundPage.h"
#include "plugins/common/SiteSettings.h"

namespace kd::plugin {

// Where the page parsers write their log lines.
using LineLog = std::function<void(const std::string& line)>;

// Logs "Ошибка: Невозможно распознать файл." and answers false.
bool Unrecognised(const LineLog& log);

class ReviewSearch {
public:
    // What a download is and how its answer is read.
    enum class Answer {
        SearchPage, // logs "Результаты поиска загружены успешно."
        FilmPage,   // logs "Описание фильма загружено успешно."
        Article     // logs nothing on success
    };
    struct Fetch {
        Answer answer = Answer::FilmPage;
        bool spacedCharset = false; // "windows- 1251", as the sites' search pages are asked
        bool latin1 = false;        // lines through Latin1ToAnsi
        bool emptyFails = false;    // an empty answer is a failure
    };

    // The display title prefixes every status line ("Orvelo: %s").
    ReviewSearch(ReviewRequest& request, std::string displayTitle, SiteSettings site);
    ~ReviewSearch();
    ReviewSearch(const ReviewSearch&) = delete;
    ReviewSearch& operator=(const ReviewSearch&) = delete;

    // Whether the block can be used: host, status lines, query, the titles
    // searched by (local or original) and the page folder are there.
    static bool IsUsable(const ReviewRequest& request, bool localTitles);

    const ReviewQuery& Query() const { return *request_.query; }
    const SiteSettings& Site() const { return site_; }
    const std::string& DisplayTitle() const { return displayTitle_; }

    // A line of the run log (line breaks written as "\n" and "\r").
    void Log(std::string_view text) const;
    LineLog Logger() const;
    // A status line for the film's search log.
    void Status(std::string_view text) const;
    bool Cancelled() const;
    // "Состояние: Процесс прерван."
    void LogCancelled() const;

    // A candidate's page: the status sent, the pause, the log line of the
    // status and the address, the download.
    bool FetchCandidate(const std::string& status, const std::string& url, const Fetch& fetch, std::string& page);

    // GET: the answer's lines, each ending in a line feed, go to text.
    bool Get(const std::string& url, const Fetch& fetch, std::string& text);
    // POST of a form, as a search page with the Latin-1 lines of the
    // English sites; an empty answer fails.
    bool PostForm(const std::string& url, const std::string& referrer, const std::string& form, std::string& text);

    // The wait before each page of a candidate; cut short by a cancel.
    void Pause();
    int PausesTaken() const { return pauses_; }

    // Whether a page's year lies more than 2 years from the film's (both
    // known).
    bool OutsideYearWindow(std::uint32_t year) const;

    // "Загружаем описание фильма %s", with " [year]" when known.
    static std::string FilmStatus(const std::string& title, std::uint32_t year);
    // Whether a film page of the English sites is turned down (logged and
    // sent): a direct page whose titles and year another page has already,
    // or a page outside the year window. A direct page is announced first.
    bool RejectsFilmPage(const FoundPage& found, bool direct) const;

    // Writes the cut page, without what could run in it, into a new file of
    // the page folder named with the prefix, and lists the page with that
    // path, the address it came from and its source; false when the file
    // could not be written.
    bool AddPage(const char* prefix, std::string content, FoundPage page, std::string address, std::string source);

    std::vector<FoundPage>& Pages() { return pages_; }
    // Puts the pages into the request's list, in fetch order or newest
    // first; false when a node could not be made (that page is dropped).
    bool HandOver(bool fetchOrder);

private:
    bool SavePage(const char* prefix, std::string content, FoundPage& page) const;
    bool Receive(std::int32_t outcome, std::int32_t status, const KdHttpBody& body, const Fetch& fetch,
                 std::string& text) const;

    ReviewRequest& request_;
    const std::string displayTitle_;
    const SiteSettings site_;
    std::vector<FoundPage> pages_;
    int pauses_ = 0;
};

} // namespace kd::plugin
