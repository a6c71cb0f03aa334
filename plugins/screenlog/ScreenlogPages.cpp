/*
 * Turns the site's HTML into data by searching for fixed markers rather than parsing it. A search
 * answer that IsResultList accepts goes to ParseFilmList, which offers each entry's main title and
 * then its translated ones to AddCandidate until one is taken. A film page goes to CutFilmPage,
 * which builds the local file and fills a FoundPage. Markers are looked up in a lower-case copy
 * and the offsets are applied to the original text, so ToLower must keep the length and the
 * markers must be written in lower case.
 */
#include "plugins/screenlog/ScreenlogPages.h"

#include <algorithm>

#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "plugins/common/CountryLookup.h"
#include "plugins/common/EnglishTitle.h"
#include "plugins/common/PageText.h"
#include "plugins/common/PersonName.h"

namespace kd::plugin::screenlog {

namespace {

constexpr std::string_view kEntry = "<a href=\"/title/";
constexpr std::string_view kChapter = "<b class=\"ch\">";

// State shared by the AddCandidate calls for one list entry: display and year are set by the first
// title that supplies them and kept for the translated titles. The query is held by reference, so
// it must outlive the entry.
struct Entry {
    const std::string& query;
    std::uint32_t wanted;
    std::string url;
    std::string display;
    std::uint32_t year = 0;
};

// Offers one title of an entry; true when it was taken.
bool AddCandidate(std::string text, Entry& entry, std::vector<Candidate>& candidates, const LineLog& log)
{
    for (const char* tag : {"<B>", "<b>", "</B>", "</b>", "</a>"})
        Replace(text, tag, "");
    Remove(text, '\n');
    Trim(text);
    const std::size_t open = text.find('(');
    // A bracket counts only when it is closed later: "Brother (1997)" gives the year 1997 and the
    // title "Brother". A year already found for the entry is kept, but the bracket is cut all the
    // same.
    if (open != std::string::npos && text.find(')', open) != std::string::npos) {
        if (entry.year == 0)
            entry.year = static_cast<std::uint32_t>(std::max(0, ReadDecimal(text.substr(open + 1, 4))));
        text.resize(open);
        TrimRight(text);
    }
    // The main title is offered first, so a match on a translated title is still listed under it.
    // Enclosing quotes are dropped here, while text keeps them for the comparison.
    if (entry.display.empty()) {
        entry.display = text;
        if (entry.display.size() > 2 && entry.display.front() == '"' && entry.display.back() == '"')
            entry.display = entry.display.substr(1, entry.display.size() - 2);
    }
    // The year may differ by two either way: with 2000 wanted, 1998 to 2002 pass. A year of 0 on
    // either side leaves the decision to the title. Adding 2 rather than subtracting it keeps the
    // unsigned values from wrapping below zero.
    if (entry.year != 0 && entry.wanted != 0 && (entry.year + 2 < entry.wanted || entry.year > entry.wanted + 2))
        return false;
    if (!TitlesMatch(text, entry.query))
        return false;
    // A film already listed still counts as taken, so ParseFilmList stops trying its translations.
    if (HasCandidate(candidates, entry.url)) {
        log(T("Состояние: Фильм уже находится в списке найденных."));
        return true;
    }
    candidates.push_back(Candidate{entry.url, ToUpper(entry.display), entry.year, 0});
    log(T("Состояние: Фильм добавлен в список найденных."));
    return true;
}

// The page's site links ("a href=\"/...") made absolute on the host.
std::string AbsoluteLinks(std::string text, const std::string& host)
{
    ReplaceNoCase(text, "a href=\"/", "a href=\"http://" + host + "/");
    return text;
}

// The part from the marker's end up to the next end marker (or nothing).
bool Part(const std::string& text, const std::string& lower, std::string_view marker, std::string_view endMarker,
          std::string& part)
{
    const std::size_t start = lower.find(marker);
    if (start == std::string::npos)
        return false;
    // Searching from behind the start marker keeps an earlier end marker from making the length
    // negative.
    const std::size_t end = lower.find(endMarker, start + marker.size());
    if (end == std::string::npos)
        return false;
    part = text.substr(start + marker.size(), end - start - marker.size());
    return true;
}

void ExtractTitleAndYear(const std::string& head, FoundPage& fields)
{
    const std::string lower = ToLower(head);
    const std::size_t open = lower.find("<title>");
    const std::size_t close = lower.find("</title>");
    if (open == std::string::npos || close == std::string::npos || open > close)
        return;
    std::string title = head.substr(open + 7, close - open - 7);
    const std::size_t bracket = title.find('(');
    // Without an opening bracket shut is npos too, and the year is left alone. "Solaris (1972)"
    // has its brackets at 8 and 13, so the four characters from 9 are read as the year.
    const std::size_t shut = bracket == std::string::npos ? bracket : title.find(')', bracket);
    if (shut != std::string::npos) {
        // A number of more than four digits is no year.
        const std::int32_t year = ReadDecimal(title.substr(bracket + 1, shut - bracket - 1));
        fields.year = year > 0 && year <= 9999 ? static_cast<std::uint32_t>(year) : 0;
        title.resize(bracket);
        TrimRight(title);
    }
    // The title starts the list of titles, so a TAB in it is a blank.
    std::string titles;
    AppendListItem(titles, title);
    if (!titles.empty())
        fields.originalTitles = titles;
}

// Whether a "?" inside the title stands for a character the code page
// could not show.
bool HasLostCharacter(std::string_view title)
{
    // "M?dchen" has lost a character; "Who?" and "What? No" have not, as a real question mark ends
    // the title or a word.
    for (std::size_t at = title.find('?'); at != std::string_view::npos; at = title.find('?', at + 1))
        if (at + 1 < title.size() && std::string_view(" !?").find(title[at + 1]) == std::string_view::npos)
            return true;
    return false;
}

// Adds to the titles that ExtractTitleAndYear stored, so it must run after it for the main title
// to come first in the TAB-separated list.
void ExtractAlternativeTitles(std::string_view part, FoundPage& fields)
{
    std::string kept;
    ForEachTagText(part, [&](std::string_view text) {
        std::string title = CleanText(text);
        if (title.empty())
            return;
        const std::size_t open = title.find('(');
        if (open != std::string::npos) {
            // The bracketed note is taken off the title but can still reject it: "Solyaris (Soviet
            // Union: Russian title)" is skipped altogether.
            const std::string note = ToLower(title.substr(open + 1));
            title.resize(open);
            TrimRight(title);
            if (note.find(": russian title") != std::string::npos || note.find(": koi8-r") != std::string::npos
                || note.find("iso-") != std::string::npos)
                return;
        }
        if (HasLostCharacter(title))
            return;
        AppendListItem(kept, title);
    });
    if (!kept.empty())
        fields.originalTitles = fields.originalTitles ? *fields.originalTitles + "\t" + kept : kept;
}

} // namespace

bool IsResultList(const std::string& text)
{
    return ToLower(text).find("<title>screenlog title search for \"") != std::string::npos;
}

bool ParseFilmList(const std::string& text, const std::string& query, std::uint32_t year,
                   const std::string& searchHost, std::vector<Candidate>& candidates, long& entries,
                   const LineLog& log)
{
    const std::string lower = ToLower(text);
    const std::size_t heading = lower.find("<h1>screenlog title search</h1>");
    const std::size_t more = lower.find(";more=tt\"><b>more titles</b></a>");
    if (heading == std::string::npos || more == std::string::npos)
        return Unrecognised(log);
    for (std::size_t link = lower.find(kEntry, heading); link != std::string::npos && link < more;
         link = lower.find(kEntry, link + 1)) {
        const std::size_t entryEnd = lower.find("</li>", link);
        if (entryEnd == std::string::npos)
            return Unrecognised(log);
        // The address path starts 9 characters after the link, at its slash, so a search from 10
        // finds the closing quote. Each position must lie before entryEnd, or text would be taken
        // from the next entry.
        const std::size_t quote = lower.find('"', link + 10);
        if (quote == std::string::npos || quote >= entryEnd)
            return Unrecognised(log);
        const std::size_t textStart = lower.find('>', link + 11);
        if (textStart == std::string::npos || textStart >= entryEnd)
            return Unrecognised(log);
        const std::size_t br = lower.find("<br>", textStart);
        // The main title ends at the entry's first line break; without one it runs to the end of
        // the entry, and the loop over translations then finds nothing.
        const std::size_t textEnd = br != std::string::npos && br < entryEnd ? br : entryEnd;
        Entry entry{query, year, "http://" + searchHost + text.substr(link + 9, quote - link - 9), {}, 0};
        const std::string title = text.substr(textStart + 1, textEnd - textStart - 1);
        ++entries;
        log(Format(T("Состояние: Обнаружен фильм: %s (%s).").c_str(), title.c_str(), entry.url.c_str()));
        if (AddCandidate(title, entry, candidates, log))
            continue;
        for (std::size_t em = lower.find("<em>", textEnd); em != std::string::npos && em < entryEnd;
             em = lower.find("<em>", em + 4)) {
            const std::size_t emEnd = lower.find("</em>", em + 4);
            // An unclosed translation ends the attempts for this entry but does not make the whole
            // list a broken one.
            if (emEnd == std::string::npos || emEnd > entryEnd)
                break;
            const std::string translated = text.substr(em + 4, emEnd - em - 4);
            log(Format(T("Состояние: Обнаружен вариант перевода: %s.").c_str(), translated.c_str()));
            if (AddCandidate(translated, entry, candidates, log))
                break;
        }
    }
    return true;
}

bool CutFilmPage(const std::string& page, const std::string& mainHost, std::string& file, FoundPage& fields)
{
    const std::string lower = ToLower(page);
    const std::size_t body = lower.find("<body");
    const std::size_t bodyEnd = body == std::string::npos ? body : lower.find('>', body);
    if (bodyEnd == std::string::npos)
        return false;
    const std::string head = AbsoluteLinks(page.substr(0, bodyEnd + 1), mainHost);
    ExtractTitleAndYear(head, fields);
    const std::size_t heading = lower.find("<h1>", bodyEnd);
    if (heading == std::string::npos)
        return false;
    // The film part starts at the last table opened before the heading; what lies between the body
    // tag and that table is dropped.
    const std::size_t table = lower.rfind("<table", heading);
    if (table == std::string::npos || table <= bodyEnd)
        return false;
    const std::size_t end = lower.find("<td width=\"171\" align=\"right\">", heading);
    if (end == std::string::npos)
        return false;
    // The cut ends inside an open table row, just before the right-aligned cell, so the closing
    // tags are added here.
    file = head + AbsoluteLinks(page.substr(table, end - table), mainHost) + "</TD></TR></TABLE></BODY></HTML>";

    // Directors, other titles and countries are optional: a missing section leaves its field as it
    // was and the page is still accepted.
    std::string part;
    if (Part(page, lower, "directed by", "<b class=", part)) {
        const std::string directors = InvertedNamesOfTexts(part);
        if (!directors.empty())
            fields.nativeDirectors = directors;
    }
    if (Part(page, lower, "<b class=\"ch\">also known as:</b", kChapter, part))
        ExtractAlternativeTitles(part, fields);
    // Cut from the lower-case copy, unlike the other sections. The marker stops before the rest of
    // the heading, and the length test below drops a leftover such as a lone colon.
    if (Part(lower, lower, "<b class=\"ch\">country", kChapter, part)) {
        ForEachTagText(part, [&](std::string_view text) {
            const std::string clean = CleanText(text);
            std::uint8_t code = 0;
            if (clean.size() >= 2 && FindCountryCode(clean, code))
                fields.countries.push_back(code);
        });
    }
    return true;
}

std::string DirectPageAddress(const std::string& page, const std::string& mainHost)
{
    const std::string lower = ToLower(page);
    constexpr std::string_view kMarker = "/mymovies/list?pending&amp;add=";
    const std::size_t start = lower.find(kMarker);
    if (start == std::string::npos)
        return {};
    const std::size_t from = start + kMarker.size();
    const std::size_t quote = lower.find('"', from);
    // An empty value gives no address, and would also take the length below under zero.
    if (quote == std::string::npos || quote == from)
        return {};
    return "http://" + mainHost + "/title/" + page.substr(from, quote - from - 1) + "/";
}

} // namespace kd::plugin::screenlog
