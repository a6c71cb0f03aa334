/*
 * Carries a review request through: pages are fetched by the host's HTTP functions, checked, saved
 * as files and handed to the program as a linked list. Get and PostForm both end in Receive, which
 * judges the outcome and rebuilds the text line by line. AddPage keeps a saved page in pages_, and
 * HandOver turns those into nodes. Until then the files belong to this object and its destructor
 * deletes them. The cancel flag is polled along the way, and the request must pass IsUsable before
 * the methods work on it.
 */
#include "plugins/common/ReviewSearch.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

#include "core/HtmlScripts.h"
#include "platform/http/HttpSettings.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "plugins/common/PageText.h"

namespace kd::plugin {

namespace {

constexpr const char* kHeaders = "Accept-Charset: windows-1251\r\nUser-Agent: %s\r\n";
constexpr const char* kSpacedHeaders = "Accept-Charset: windows- 1251\r\nUser-Agent: %s\r\n";
constexpr const char* kFormHeaders = "Content-Type: application/x-www-form-urlencoded\r\n"
                                     "Accept-Charset: windows-1251\r\nUser-Agent: %s\r\n";

struct FreeBody {
    void operator()(char* data) const { std::free(data); }
};

} // namespace

bool Unrecognised(const LineLog& log)
{
    log(T("Ошибка: Невозможно распознать файл."));
    return false;
}

ReviewSearch::ReviewSearch(ReviewRequest& request, std::string displayTitle, SiteSettings site)
    : request_(request), displayTitle_(std::move(displayTitle)), site_(std::move(site))
{
    // HandOver puts nodes in front of this list, so it has to start empty.
    request_.pages = nullptr;
}

ReviewSearch::~ReviewSearch()
{
    // What is still here was not handed over, for instance because the search ended before
    // HandOver.
    for (const FoundPage& page : pages_)
        if (!page.path.empty())
            ::unlink(page.path.c_str());
}

bool ReviewSearch::IsUsable(const ReviewRequest& request, bool localTitles)
{
    // Checked here because the methods use these pointers unchecked: Status takes the query and
    // SendLine, Get the host, SavePage the folder. The log and the cancel flag may be NULL, as Log
    // and Cancelled test them.
    if (request.host == nullptr || request.statusLines == nullptr || request.statusLines->SendLine == nullptr
        || request.query == nullptr || request.pageFolder == nullptr)
        return false;
    return (localTitles ? request.query->russianTitles : request.query->originalTitles) != nullptr;
}

void ReviewSearch::Log(std::string_view text) const
{
    if (request_.log == nullptr)
        return;
    std::string line(text);
    Replace(line, "\n", "\\n");
    Replace(line, "\r", "\\r");
    line += '\n';
    std::fputs(line.c_str(), request_.log);
}

LineLog ReviewSearch::Logger() const
{
    // Holds this object by pointer, so the logger must not outlive it.
    return [this](const std::string& line) { Log(line); };
}

void ReviewSearch::Status(std::string_view text) const
{
    auto* line = static_cast<StatusLine*>(std::malloc(sizeof(StatusLine)));
    if (line == nullptr)
        return;
    line->owner = request_.query->owner;
    line->text = MallocCopy(displayTitle_ + ": " + std::string(text));
    if (line->text == nullptr) {
        std::free(line);
        return;
    }
    // Neither the line nor its text is freed after this call; they are the receiver's from here
    // on.
    request_.statusLines->SendLine(request_.statusLines->context, line);
}

bool ReviewSearch::Cancelled() const
{
    // Read atomically, as the flag may be set from another thread during the work. Without a flag
    // nothing counts as cancelled.
    return request_.cancel != nullptr && __atomic_load_n(request_.cancel, __ATOMIC_ACQUIRE) != 0;
}

void ReviewSearch::LogCancelled() const { Log(T("Состояние: Процесс прерван.")); }

bool ReviewSearch::FetchCandidate(const std::string& status, const std::string& url, const Fetch& fetch,
                                  std::string& page)
{
    Status(status);
    // A cancellation ends the pause early; Get is still called, and Receive logs the cancellation
    // and returns false.
    Pause();
    Log(Format(T("Состояние: %s (%s).").c_str(), status.c_str(), url.c_str()));
    return Get(url, fetch, page);
}

bool ReviewSearch::Get(const std::string& url, const Fetch& fetch, std::string& text)
{
    text.clear();
    const std::string headers = Format(fetch.spacedCharset ? kSpacedHeaders : kHeaders, std::string(kAgentText).c_str());
    std::int32_t status = 0;
    KdHttpBody body{};
    const std::int32_t outcome =
        request_.host->Get(request_.session, url.c_str(), headers.c_str(), request_.cancel, &status, &body);
    // Frees the buffer on every way out, but only after Receive has read it.
    const std::unique_ptr<char, FreeBody> held(body.data);
    return Receive(outcome, status, body, fetch, text);
}

bool ReviewSearch::PostForm(const std::string& url, const std::string& referrer, const std::string& form,
                            std::string& text)
{
    text.clear();
    if (Cancelled()) {
        LogCancelled();
        return false;
    }
    // The answer is never taken from a cache on the way.
    const std::string headers = Format(kFormHeaders, std::string(kAgentText).c_str()) + "Referer: " + referrer
                                + "\r\nAccept: */*\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n";
    std::int32_t status = 0;
    KdHttpBody body{};
    const std::int32_t outcome = request_.host->Post(request_.session, url.c_str(), headers.c_str(), form.data(),
                                                     static_cast<std::uint32_t>(form.size()), request_.cancel,
                                                     &status, &body);
    const std::unique_ptr<char, FreeBody> held(body.data);
    // A failed post has its own message, so it is told before Receive, which would speak of search
    // results. A cancelled one goes on to Receive to be logged as such.
    if (outcome != KD_RESULT_SUCCESS && outcome != KD_RESULT_CANCELLED && !Cancelled()) {
        Log(T("Ошибка: Невозможно послать запрос."));
        return false;
    }
    Fetch fetch;
    fetch.answer = Answer::SearchPage;
    fetch.latin1 = true;
    fetch.emptyFails = true;
    return Receive(outcome, status, body, fetch, text);
}

bool ReviewSearch::Receive(std::int32_t outcome, std::int32_t status, const KdHttpBody& body, const Fetch& fetch,
                           std::string& text) const
{
    // Tested first, since a request cut short may come back as a plain failure as well.
    if (outcome == KD_RESULT_CANCELLED || Cancelled()) {
        LogCancelled();
        return false;
    }
    if (outcome != KD_RESULT_SUCCESS) {
        Log(T(fetch.answer == Answer::SearchPage ? "Ошибка: Невозможно загрузить результаты поиска."
                                                 : "Ошибка: Невозможно загрузить файл."));
        return false;
    }
    if (status >= 400) {
        Log(T("Ошибка: Возвращаемый код запроса равен ") + std::to_string(status));
        return false;
    }
    std::string_view rest(body.data != nullptr ? body.data : "", body.data != nullptr ? body.size : 0);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (Cancelled()) {
            LogCancelled();
            text.clear();
            return false;
        }
        // Converted a line at a time, so a reference broken across lines is not joined. "a\r\nb"
        // comes out as "a\nb\n": the last line gains a line end too.
        text += fetch.latin1 ? Latin1ToAnsi(line) : std::string(line);
        text += '\n';
    }
    if (fetch.answer == Answer::SearchPage)
        Log(T("Состояние: Результаты поиска загружены успешно."));
    else if (fetch.answer == Answer::FilmPage)
        Log(T("Состояние: Описание фильма загружено успешно."));
    if (fetch.emptyFails && text.empty()) {
        Log(T("Ошибка: Загружен файл нулевой длины."));
        return false;
    }
    return true;
}

void ReviewSearch::Pause()
{
    ++pauses_;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + site_.pause;
    // Sleeps in slices of at most 50 ms to notice a cancellation soon: a pause of 120 ms takes
    // about 50, 50 and 20. A remainder that has turned negative makes sleep_for return at once.
    while (!Cancelled() && Clock::now() < end)
        std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(50), end - Clock::now()));
}

bool ReviewSearch::OutsideYearWindow(std::uint32_t year) const
{
    const std::uint32_t wanted = Query().year;
    // For 1999 the years 1997 to 2001 pass, and so does an unknown year on either side. Adding 2
    // to the year, rather than taking it from the wanted one, keeps the unsigned numbers from
    // wrapping below 0.
    return year != 0 && wanted != 0 && (year + 2 < wanted || year > wanted + 2);
}

std::string ReviewSearch::FilmStatus(const std::string& title, std::uint32_t year)
{
    std::string status = Format(T("Загружаем описание фильма %s").c_str(), title.c_str());
    if (year != 0)
        status += Format(" [%ld]", static_cast<long>(year));
    return status;
}

bool ReviewSearch::RejectsFilmPage(const FoundPage& found, bool direct) const
{
    bool rejected = OutsideYearWindow(found.year);
    if (direct) {
        const std::string titles = ToUpper(found.originalTitles.value_or(""));
        const std::string first = titles.substr(0, titles.find('\t'));
        Status(FilmStatus(first, found.year));
        std::string line = Format(T("Состояние: Получено описание фильма %s").c_str(), first.c_str());
        if (found.year != 0)
            line += Format(" [%ld]", static_cast<long>(found.year));
        Log(line);
        // The same title list in any letter case and the same year make a duplicate. The page must
        // not be in pages_ yet, or it would match itself.
        rejected = rejected || std::any_of(pages_.begin(), pages_.end(), [&](const FoundPage& other) {
                       return ToUpper(other.originalTitles.value_or("")) == titles && other.year == found.year;
                   });
    }
    if (rejected) {
        Log(T("Состояние: Описание фильма отклонено."));
        Status(T("Описание фильма отклонено."));
    }
    return rejected;
}

bool ReviewSearch::SavePage(const char* prefix, std::string content, FoundPage& page) const
{
    HtmlScripts::Remove(content);
    // The folder is joined as it is, so it must end in a separator.
    std::string name = std::string(request_.pageFolder) + prefix + "XXXXXX.htm";
    // The 4 is the length of ".htm", which mkstemps keeps; it replaces the X's in name and creates
    // a new file, so two pages never share one.
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0)
        return false;
    std::string_view rest = content;
    while (!rest.empty()) {
        // write may take fewer bytes than asked, so the rest is offered again.
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written <= 0) {
            ::close(fd);
            ::unlink(name.c_str());
            return false;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // A delayed write error can show up only at close.
    if (::close(fd) != 0) {
        ::unlink(name.c_str());
        return false;
    }
    // Set last, so a page gets its path only when its file is complete.
    page.path = std::move(name);
    return true;
}

bool ReviewSearch::AddPage(const char* prefix, std::string content, FoundPage page, std::string address,
                           std::string source)
{
    if (!SavePage(prefix, std::move(content), page))
        return false;
    page.address = std::move(address);
    page.source = std::move(source);
    pages_.push_back(std::move(page));
    return true;
}

bool ReviewSearch::HandOver(bool fetchOrder)
{
    bool complete = true;
    // The list is built at its head, so the last page put is the first.
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // With A, B, C in pages_, fetch order takes C first and the list reads A, B, C; otherwise
        // it reads C, B, A.
        FoundPage& page = pages_[fetchOrder ? pages_.size() - 1 - i : i];
        ReviewPage* node = page.MakeNode();
        if (node == nullptr) {
            ::unlink(page.path.c_str());
            // This page is lost, the others still go out, and the caller learns of it by the false
            // result.
            page.path.clear();
            complete = false;
            continue;
        }
        node->next = request_.pages;
        request_.pages = node;
        page.path.clear(); // the program owns the file now
    }
    pages_.clear();
    return complete;
}

} // namespace kd::plugin
