/*
 * Extracts film links from Orvelo result lists and cuts film pages into local files with their
 * fields. Both functions find their markers in a lower-case copy and cut from the original at the
 * same offsets, so the two texts must stay equally long. ParseFilmList expects a query in
 * comparison form without blanks and can be given a text whose first part it has already read,
 * since known addresses are not added again. CutFilmPage fails only when the frame of the film's
 * part is missing; absent rows merely leave their fields unset.
 */
#include "plugins/orvelo/OrveloPages.h"

#include <algorithm>

#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "plugins/common/CountryLookup.h"
#include "plugins/common/EnglishTitle.h"
#include "plugins/common/PageText.h"
#include "plugins/common/PersonName.h"

namespace kd::plugin::orvelo {

namespace {

// These markers must be lower case, because they are searched in the lowered copy of the text.
constexpr std::string_view kEntry = "<a href=\"/cg/avg.dll?p=avg&sql=";
constexpr std::string_view kNextPage = "<a href=\"/cg/avg.dll?p=avg&sql=f";
constexpr std::size_t kHrefLength = 9; // <a href="

// Clears the next address along with reporting the failure, so that no caller can go on from a
// page that was not understood.
bool Broken(const LineLog& log, std::string& nextPage)
{
    nextPage.clear();
    return Unrecognised(log);
}

// The part of the page between the marker's end and the next "</tr>", the
// marker searched from the position; false when either is missing.
bool Part(const std::string& page, const std::string& lower, std::string_view marker, std::size_t from,
          std::string& part)
{
    const std::size_t start = lower.find(marker, from);
    if (start == std::string::npos)
        return false;
    const std::size_t end = lower.find("</tr>", start + marker.size());
    if (end == std::string::npos)
        return false;
    part = page.substr(start + marker.size(), end - start - marker.size());
    return true;
}

} // namespace

bool ParseFilmList(const std::string& text, const std::string& query, std::uint32_t year, const std::string& host,
                   std::vector<Candidate>& candidates, std::string& nextPage, long& entries, const LineLog& log)
{
    const std::string lower = ToLower(text);
    for (std::size_t link = lower.find(kEntry); link != std::string::npos;) {
        const std::size_t close = lower.find("</a>", link);
        if (close == std::string::npos)
            return Broken(log, nextPage);
        const std::size_t targetEnd = lower.find("\">", link + kHrefLength);
        if (targetEnd == std::string::npos || targetEnd > close)
            return Broken(log, nextPage);
        // The offset of 9 skips the tag up to the opening quote, so the path keeps its leading
        // slash and can follow the host directly.
        std::string url = "http://" + host + text.substr(link + kHrefLength, targetEnd - link - kHrefLength);
        // Decoding comes before the duplicate test, so a link written with "&amp;" and the same
        // link with a plain "&" count as one film.
        Replace(url, "&amp;", "&");
        std::string title = text.substr(targetEnd + 2, close - targetEnd - 2);
        Remove(title, '\n');
        MakeUpper(title);
        TrimLeft(title);
        log(Format(T("Состояние: Обнаружен фильм: %s (%s).").c_str(), title.c_str(), url.c_str()));
        if (TitlesMatch(title, query)) {
            if (HasCandidate(candidates, url)) {
                log(T("Состояние: Фильм уже находится в списке найденных."));
            } else {
                const std::size_t cell = lower.find("</td>", close);
                if (cell == std::string::npos)
                    return Broken(log, nextPage);
                // The year is expected in brackets between the link and the end of its cell:
                // "(1999)" gives 1999. A bracket beyond the cell belongs to something else, so the
                // year stays 0, meaning unknown.
                const std::size_t bracket = lower.find('(', close);
                std::uint32_t found = 0;
                if (bracket != std::string::npos && bracket < cell)
                    found = static_cast<std::uint32_t>(std::max(0, ReadDecimal(text.substr(bracket + 1, 4))));
                // Two years either way fit, so 2000 accepts 1998 to 2002; an unknown year on
                // either side fits too.
                const bool fits = found == 0 || year == 0 || (found + 2 >= year && found <= year + 2);
                if (fits) {
                    candidates.push_back(Candidate{url, title, found, 0});
                    log(T("Состояние: Фильм добавлен в список найденных."));
                }
            }
        }
        ++entries;
        link = lower.find(kEntry, close);
    }
    const std::size_t next = lower.find(kNextPage);
    if (next == std::string::npos) {
        nextPage.clear();
        return true;
    }
    const std::size_t targetEnd = lower.find("\">", next + kHrefLength);
    if (targetEnd == std::string::npos)
        return Broken(log, nextPage);
    const std::string url = "http://" + host + text.substr(next + kHrefLength, targetEnd - next - kHrefLength);
    // On entry nextPage still holds the address the caller read last. Meeting it again clears it,
    // which ends the caller's loop instead of fetching the same page once more.
    if (url == nextPage)
        nextPage.clear();
    else
        nextPage = url;
    return true;
}

bool CutFilmPage(const std::string& page, const std::string& host, std::string& file, FoundPage& fields)
{
    const std::string lower = ToLower(page);
    const std::size_t body = lower.find("<body");
    const std::size_t bodyEnd = body == std::string::npos ? body : lower.find('>', body);
    if (bodyEnd == std::string::npos)
        return false;
    const std::size_t start = lower.find("</table><table width=\"810\"");
    if (start == std::string::npos)
        return false;
    // The 8 is the length of "</table>": the marker includes the end of the preceding table, but
    // the film's part starts with its own "<table".
    const std::size_t end = lower.find("<br><a name=\"feedback\">", start + 8);
    if (end == std::string::npos)
        return false;
    std::string film = page.substr(start + 8, end - start - 8);
    // Paths that start at the site's root would not resolve from a local file. Those under "/i/"
    // get the host in front, while the image and script paths are made relative.
    Replace(film, "src=\"/img", "src=\"/../img");
    Replace(film, "/i/", "http://" + host + "/i/");
    Replace(film, "/cg/avg.dll", "avg.dll");
    file = page.substr(0, bodyEnd + 1) + film + "\n</body></html>\n";

    std::string part;
    const std::size_t firstRow = lower.find("colspan=3");
    if (Part(page, lower, "colspan=3", 0, part)) {
        ForEachTagText(part, [&](std::string_view text) {
            std::string clean = CleanText(text);
            if (!fields.originalTitles && !clean.empty())
                fields.originalTitles = std::move(clean);
        });
    }
    // The second row with the same marker holds countries and the year. The search starts 9
    // characters on, the length of "colspan=3", or it would find the title row again.
    if (firstRow != std::string::npos && Part(page, lower, "colspan=3", firstRow + 9, part)) {
        ForEachTagText(ToLower(part), [&](std::string_view text) {
            const std::string clean = CleanText(text);
            std::uint8_t code = 0;
            // A known country name is tried first. Otherwise a four-character text with a positive
            // number, such as "1999", becomes the year, and a later one replaces an earlier one.
            if (clean.size() >= 2 && FindCountryCode(clean, code))
                fields.countries.push_back(code);
            else if (clean.size() == 4 && ReadDecimal(clean) > 0)
                fields.year = static_cast<std::uint32_t>(ReadDecimal(clean));
        });
    }
    if (Part(page, lower, ">aka&nbsp;", 0, part)) {
        std::string alternatives;
        ForEachTagText(part, [&](std::string_view text) {
            std::string clean = CleanText(text);
            // Of the alternative titles only those with this remark are kept, cut at the first
            // bracket: "Solyaris (Original Foreign Name)" gives "Solyaris". They follow the title
            // from the first row after a TAB.
            if (clean.find("(Original Foreign") == std::string::npos)
                return;
            clean = clean.substr(0, clean.find('('));
            TrimRight(clean);
            AppendListItem(alternatives, clean);
        });
        if (!alternatives.empty())
            fields.originalTitles = fields.originalTitles ? *fields.originalTitles + "\t" + alternatives : alternatives;
    }
    if (Part(page, lower, ">director&nbsp;", 0, part)) {
        const std::string directors = InvertedNamesOfTexts(part);
        if (!directors.empty())
            fields.nativeDirectors = directors;
    }
    return true;
}

} // namespace kd::plugin::orvelo
