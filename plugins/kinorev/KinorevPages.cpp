/*
 * Reads two sorts of page as plain text: search results, from which ParseReviewList takes
 * candidates and the paths of further result pages, and film or release cards, which CutReviewCard
 * parses into a FoundPage and cuts down to a smaller page. Markers are looked up in a lower-cased
 * copy and the text is then cut from the original at the same positions, so ToLower must keep the
 * length of the text. The card parsers fill what they recognise and leave the other fields as they
 * were.
 */
#include "plugins/kinorev/KinorevPages.h"

#include <algorithm>

#include "core/GenreTable.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "plugins/common/CountryLookup.h"
#include "plugins/common/PageText.h"
#include "plugins/common/PersonName.h"

namespace kd::plugin::kinorev {

namespace {

constexpr std::string_view kCardLink = "a href=\"card_";
constexpr std::string_view kGenreLink = "catalog.asp?task=genre";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Compares the whole candidate, or the two alternatives on either side of the first separator
// found, with the query. The split comes before StripPunctuation because that would remove the
// separator's comma. Case is not evened out here, so both texts must arrive in the same case.
bool RussianTitlesMatch(std::string_view candidate, const std::string& query)
{
    const std::string wanted = Trimmed(StripPunctuation(query));
    const std::string lower(candidate);
    for (const std::string_view separator : {std::string_view(", \xE8\xEB\xE8"), std::string_view(",\xE8\xEB\xE8")}) {
        const std::size_t at = lower.find(separator);
        if (at != std::string::npos)
            return Trimmed(StripPunctuation(lower.substr(0, at))) == wanted
                   || Trimmed(StripPunctuation(lower.substr(at + separator.size()))) == wanted;
    }
    return Trimmed(StripPunctuation(lower)) == wanted;
}

// A blank name leaves the list as it is, absent when it was.
void AddName(std::optional<std::string>& list, std::string_view name)
{
    std::string names = list.value_or("");
    AppendListItem(names, InvertPersonName(name));
    if (!names.empty())
        list = std::move(names);
}

// "A (B)" puts A into the directors and B into the native directors; "A" alone goes to the
// directors, and "(B)" alone only to the native ones.
void AddDirectorNames(FoundPage& fields, std::string_view item)
{
    std::string name = Trimmed(item);
    if (name.empty())
        return;
    const std::size_t bracket = name.find('(');
    if (bracket == std::string::npos) {
        AddName(fields.directors, name);
        return;
    }
    std::string local = name.substr(0, bracket);
    TrimRight(local);
    if (!local.empty())
        AddName(fields.directors, local);
    std::string native = name.substr(bracket + 1);
    // Only a bracket at the very end is taken off, and a missing one is accepted.
    if (!native.empty() && native.back() == ')')
        native.pop_back();
    TrimLeft(native);
    AddName(fields.nativeDirectors, native);
}

// Slashes around nothing but blanks and brackets name no original title.
void SetOriginalTitles(FoundPage& fields, std::string_view between)
{
    std::string titles = SplitTitleVariants(between);
    if (!titles.empty())
        fields.originalTitles = std::move(titles);
}

std::string CleanLine(std::string line)
{
    Replace(line, "&nbsp;", " ");
    for (const char blank : {'\n', '\b', '\t', '\v', '\f', '\r'})
        Replace(line, blank, ' ');
    for (const char* tag : {"<I>", "<i>", "</I>", "</i>"})
        Replace(line, tag, "");
    Trim(line);
    // One pass can still leave pairs behind, as four blanks become two, so it repeats until
    // nothing is replaced.
    while (Replace(line, "  ", " ") > 0) {
    }
    return line;
}

// Splits the cell that starts at the first bold tag into lines at the <br> tags and tells by its
// form what each line holds: slashes around it mean original titles, a genre link means genres,
// then come countries and the year. The directors are looked for separately, after the first
// closed cell of the card.
void ParseFilmCard(const std::string& card, FoundPage& fields)
{
    const std::string lower = ToLower(card);
    const std::size_t bold = lower.find("<b>");
    if (bold != std::string::npos) {
        const std::size_t cellEnd = lower.find("</td>", bold + 3);
        const std::string lines = card.substr(bold + 3, cellEnd == std::string::npos ? std::string::npos
                                                                                    : cellEnd - bold - 3);
        const std::string lowerLines = ToLower(lines);
        std::size_t from = 0;
        while (from <= lines.size()) {
            const std::size_t br = lowerLines.find("<br>", from);
            const std::string line =
                CleanLine(lines.substr(from, br == std::string::npos ? std::string::npos : br - from));
            // Without a further <br>, the position moves past the end of the text, which ends the
            // loop after this last line.
            from = br == std::string::npos ? lines.size() + 1 : br + 4;
            // Lines of one or two characters carry nothing, and skipping them also ensures that
            // there is text between the slashes cut off below.
            if (line.size() <= 2)
                continue;
            if (line.front() == '/' && line.back() == '/')
                SetOriginalTitles(fields, line.substr(1, line.size() - 2));
            else if (Contains(ToLower(line), kGenreLink))
                ExtractGenres(fields, line, true);
            else if (ParseRussianCountries(fields, line))
                continue;
            else if (line.size() > 4 && line[4] == ';' && ReadDecimal(line.substr(0, 4)) > 0)
                fields.year = static_cast<std::uint32_t>(ReadDecimal(line.substr(0, 4)));
        }
    }
    const std::size_t cell = lower.find("</td>");
    const std::string marker = T("<b>режиссер:</b>");
    // A missing cell hands its npos on, so the one test below covers both the missing cell and the
    // missing marker.
    const std::size_t director = cell == std::string::npos ? cell : lower.find(marker, cell);
    if (director == std::string::npos)
        return;
    const std::size_t end = lower.find("</div>", director);
    if (end == std::string::npos)
        return;
    std::size_t from = director + marker.size();
    // Takes the text of one link per turn and stops at the closing div, so links further down the
    // card do not become directors. For <a href="x">A</a> /B/ the director is A and the native
    // director B.
    while (true) {
        const std::size_t name = lower.find("\">", from);
        if (name == std::string::npos || name > end)
            break;
        const std::size_t close = lower.find("</a>", name);
        if (close == std::string::npos || close > end)
            break;
        std::string text = card.substr(name + 2, close - name - 2);
        Replace(text, "&nbsp;", " ");
        AddName(fields.directors, text);
        from = close + 4;
        // The position is at most the size of the card, since the closing tag was found just
        // before it, so compare cannot throw here.
        if (card.compare(from, 2, " /") == 0) {
            const std::size_t slash = card.find('/', from + 2);
            if (slash == std::string::npos || slash > end)
                break;
            AddName(fields.nativeDirectors, card.substr(from + 2, slash - from - 2));
            from = slash + 1;
        }
    }
}

// Reads the cell after the <small> tag as fields parted by "&nbsp;": original titles between
// slashes, which may be absent, then countries, year and genres. "/A/&nbsp;B&nbsp;1979&nbsp;C"
// gives the title A, the country text B, the year 1979 and the genre text C. It returns where the
// cell ends early, keeping what was read so far.
void ParseReleaseCard(const std::string& card, FoundPage& fields)
{
    const std::string lower = ToLower(card);
    const std::size_t small = lower.find("<small>");
    const std::size_t cellEnd = small == std::string::npos ? small : lower.find("</td>", small);
    if (cellEnd == std::string::npos)
        return;
    constexpr std::string_view kSeparator = "&nbsp;";
    // A field from the position up to the next separator (or the cell's end).
    const auto fieldAt = [&](std::size_t from, std::size_t& end) {
        // The separator found may lie beyond the cell. The field is then clipped at the cell's
        // end, while end keeps the position for beyondCell to judge.
        end = lower.find(kSeparator, from);
        const std::size_t stop = end == std::string::npos ? cellEnd : std::min(end, cellEnd);
        return stop > from ? Trimmed(card.substr(from, stop - from)) : std::string();
    };
    std::size_t end = 0;
    const std::string field = fieldAt(small + 7, end);
    // Has to be asked before end is used again: adding the separator's length to npos would wrap
    // around to the start of the card.
    const auto beyondCell = [&] { return end == std::string::npos || end > cellEnd; };
    std::string countries = field;
    if (field.size() > 2 && field.front() == '/' && field.back() == '/') {
        SetOriginalTitles(fields, field.substr(1, field.size() - 2));
        if (beyondCell())
            return;
        // Only when the first field held titles is another one read; otherwise the first field
        // itself is the country text.
        countries = fieldAt(end + kSeparator.size(), end);
    }
    ParseRussianCountries(fields, countries);
    if (beyondCell())
        return;
    const std::string year = fieldAt(end + kSeparator.size(), end);
    if (year.size() == 4 && ReadDecimal(year) > 0)
        fields.year = static_cast<std::uint32_t>(ReadDecimal(year));
    if (beyondCell())
        return;
    const std::size_t genresStart = end + kSeparator.size();
    const std::size_t genresEnd = lower.find("</td>", genresStart);
    ExtractGenres(fields, card.substr(genresStart, genresEnd == std::string::npos ? std::string::npos
                                                                                   : genresEnd - genresStart),
                  false);
    if (genresEnd == std::string::npos)
        return;
    const std::string marker = T("<b>режиссер:</b>");
    const std::size_t director = lower.find(marker, genresEnd);
    if (director == std::string::npos)
        return;
    const std::size_t namesStart = director + marker.size();
    // The names are plain text up to the next tag and are parted by commas. An empty piece between
    // two commas is ignored by AddDirectorNames.
    const std::size_t namesEnd = lower.find('<', namesStart);
    const std::string names =
        card.substr(namesStart, namesEnd == std::string::npos ? std::string::npos : namesEnd - namesStart);
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = names.find(',', from);
        AddDirectorNames(fields, std::string_view(names).substr(from, comma == std::string::npos ? std::string::npos
                                                                                                 : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
}

} // namespace

// The order of the tests does not matter, since none of the three names contains another:
// "card_dvd_relis.asp" has "dvd_" where "card_relis.asp" would need "relis".
int CardKindOf(const std::string& target)
{
    const std::string lower = ToLower(target);
    if (Contains(lower, "card_film.asp"))
        return kFilmCard;
    if (Contains(lower, "card_relis.asp"))
        return kReleaseCard;
    if (Contains(lower, "card_dvd_relis.asp"))
        return kDvdCard;
    return kUnknownCard;
}

// The characters are removed without a blank in their place, so "Up-Down" becomes "UpDown" and
// equals "Up/Down" but not "Up Down".
std::string StripPunctuation(std::string_view text)
{
    std::string stripped(text);
    std::erase_if(stripped, [](char c) {
        return std::string_view("\"`'~!@#$%^&*()_+-=:;\\/?,.<>|").find(c) != std::string_view::npos;
    });
    return stripped;
}

// For "a (b/c)" the tries are "a", then "b", then "c)", whose bracket StripPunctuation removes,
// and at last the whole text. The query is compared as it comes, so it must be in the same case as
// the candidate.
bool MatchReviewTitle(const std::string& candidate, const std::string& query)
{
    const std::size_t bracket = candidate.find('(');
    if (bracket != std::string::npos) {
        if (RussianTitlesMatch(std::string_view(candidate).substr(0, bracket), query))
            return true;
        std::size_t from = bracket + 1;
        while (true) {
            const std::size_t slash = candidate.find('/', from);
            if (RussianTitlesMatch(std::string_view(candidate).substr(
                                       from, slash == std::string::npos ? std::string::npos : slash - from),
                                   query))
                return true;
            if (slash == std::string::npos)
                break;
            from = slash + 1;
        }
    }
    return RussianTitlesMatch(candidate, query);
}

// "A (B/C)" first becomes A, B and C with TABs between and after them; the pieces then go through
// AppendListItem one by one.
std::string SplitTitleVariants(std::string_view title)
{
    std::string variants(title);
    for (const char c : {'(', ')', '/'})
        Replace(variants, c, '\t');
    while (Replace(variants, "  ", " ") > 0) {
    }
    // Brackets and slashes side by side leave no title between them.
    std::string kept;
    std::size_t from = 0;
    while (from <= variants.size()) {
        // The last piece has no TAB after it and ends at the size of the text; the next start then
        // lies beyond that size and ends the loop.
        const std::size_t tab = std::min(variants.find('\t', from), variants.size());
        AppendListItem(kept, std::string_view(variants).substr(from, tab - from));
        from = tab + 1;
    }
    Trim(kept);
    return kept;
}

// Adds to candidates, queue and entries without clearing them, so several pages can be gathered in
// the same lists. When an entry turns out malformed, false comes back but what was added before it
// stays.
bool ParseReviewList(const std::string& page, const std::string& query, std::uint32_t year,
                     std::vector<Candidate>& candidates, std::vector<std::string>& queue, long& entries,
                     const LineLog& log)
{
    const std::string lower = ToLower(page);
    const std::size_t results = lower.find(T("результаты поиска фильма"));
    if (results == std::string::npos)
        return Unrecognised(log);
    for (std::size_t link = lower.find(kCardLink, results); link != std::string::npos;
         link = lower.find(kCardLink, link + 1)) {
        // An entry reaches to the next link or the end of the page. The checks below hold the
        // target, title and year within it, so a broken entry cannot borrow them from its
        // neighbour.
        const std::size_t entryEnd = std::min(lower.find("a href", link + 1), lower.size());
        const std::size_t targetEnd = lower.find("\">", link + 8);
        if (targetEnd == std::string::npos || targetEnd >= entryEnd)
            return Unrecognised(log);
        // The 8 characters skipped are a href=" with its quote, so the target begins with "card_".
        const std::string target = page.substr(link + 8, targetEnd - link - 8);
        const std::size_t close = lower.find("</a>", targetEnd);
        if (close == std::string::npos || close >= entryEnd)
            return Unrecognised(log);
        std::string title = page.substr(targetEnd + 2, close - targetEnd - 2);
        const std::size_t size = title.size();
        // A year in brackets takes the last six characters: "Alien (1979)" has 12, with the
        // bracket at index 6 and the digits from index 7, and is cut to "Alien". Brackets without
        // a number stay for MatchReviewTitle.
        if (size > 6 && title.back() == ')' && title[size - 6] == '(' && ReadDecimal(title.substr(size - 5, 4)) != 0) {
            title.resize(size - 6);
            TrimRight(title);
        }
        log(Format(T("Состояние: Обнаружен фильм: %s (%s).").c_str(), title.c_str(), target.c_str()));
        if (MatchReviewTitle(ToLower(title), query)) {
            if (HasCandidate(candidates, target)) {
                log(T("Состояние: Фильм уже находится в списке найденных."));
            } else {
                std::uint32_t found = 0;
                const std::size_t open = lower.find("&nbsp;(", close);
                // The year is optional: a missing bracket, one beyond the entry or a negative
                // number leaves it at 0, which stands for unknown.
                const std::size_t shut = open == std::string::npos ? open : lower.find(')', open);
                if (shut != std::string::npos && shut < entryEnd)
                    found = static_cast<std::uint32_t>(std::max(0, ReadDecimal(Trimmed(page.substr(open + 7, shut - open - 7)))));
                // An unknown year on either side lets the entry in. Otherwise 2000 accepts 1998 to
                // 2002, and the 2 is added on both sides because subtracting it from an unsigned
                // year could wrap around.
                if (found == 0 || year == 0 || (found + 2 >= year && found <= year + 2)) {
                    candidates.push_back(Candidate{target, title, found, CardKindOf(target)});
                    log(T("Состояние: Фильм добавлен в список найденных."));
                }
            }
        }
        // Counts the listed entries whether or not they matched, since the report sets them
        // against the number chosen.
        ++entries;
    }
    const std::string more = T("оставшиеся <a href=\"");
    for (std::size_t at = lower.find(more); at != std::string::npos; at = lower.find(more, at + 1)) {
        const std::size_t start = at + more.size();
        const std::size_t end = lower.find("\">", start);
        if (end == std::string::npos)
            return Unrecognised(log);
        // A path on the site's host, whatever the page puts there.
        std::string path = page.substr(start, end - start);
        if (path.empty() || path.front() != '/')
            path.insert(path.begin(), '/');
        queue.push_back(std::move(path));
    }
    return true;
}

// Needs a body, a table inside a blockquote and a closed cell after it. If one is missing, it
// returns false before file or fields are touched.
bool CutReviewCard(const std::string& page, int kind, std::string& file, FoundPage& fields)
{
    const std::string lower = ToLower(page);
    const std::size_t body = lower.find("<body");
    if (body == std::string::npos)
        return false;
    const std::size_t quote = lower.find("<blockquote>");
    const std::size_t table = quote == std::string::npos ? quote : lower.find("<table", quote);
    const std::size_t quoteEnd = table == std::string::npos ? table : lower.find("</blockquote>", table);
    if (quoteEnd == std::string::npos)
        return false;
    const std::size_t cell = lower.find("</td>", quoteEnd);
    if (cell == std::string::npos)
        return false;
    const std::string card = page.substr(table, quoteEnd - table);
    // Kinds other than kFilmCard are read with the release layout, including kDvdCard and
    // kUnknownCard.
    if (kind == kFilmCard)
        ParseFilmCard(card, fields);
    else
        ParseReleaseCard(card, fields);
    // Keeps the page's head, puts a new body and table around the card and goes on after the cell
    // that held the blockquote. What stood between the old body tag and the card is dropped. The
    // new tags are not closed here, so closing tags can only come from the rest of the page.
    file = page.substr(0, body)
           + "<BODY TEXT=\"BLACK\" LEFTMARGIN=20 TOPMARGIN=20 MARGINWIDTH=20 MARGINHEIGHT=20 BGCOLOR=\"#E7F5FF\">\n"
             "<TABLE WIDTH=\"100%\" HEIGHT=\"100%\" BORDER=0 CELLSPACING=20 CELLPADDING=0 ALIGN=\"LEFT\" "
             "VALIGN=\"TOP\">\n"
             "<TR><TD ALIGN=\"LEFT\" VALIGN=\"TOP\" WIDTH=\"100%\">\n"
           + card + page.substr(cell + 5);
    return true;
}

// Looks for the singular name or a stem of each table row anywhere in the text, even inside longer
// words, and collects the ids in table order. With linkTest, text without a genre link is ignored.
void ExtractGenres(FoundPage& fields, std::string_view text, bool linkTest)
{
    const std::string lower = ToLower(text);
    if (linkTest && !Contains(lower, kGenreLink))
        return;
    std::vector<std::uint8_t> found;
    for (const GenreRow& row : GenreTable::Rows()) {
        const bool present = Contains(lower, ToLower(row.singular))
                             || std::any_of(row.stemList.begin(), row.stemList.end(), [&](const std::string& stem) {
                                    // An empty stem has to be passed over, because an empty text
                                    // is found in any other and would make the genre match.
                                    return !stem.empty() && Contains(lower, ToLower(stem));
                                });
        if (present && std::find(found.begin(), found.end(), row.id) == found.end())
            found.push_back(row.id);
    }
    // The first text that yields genres wins; later calls do not replace or extend them.
    if (fields.genres.empty())
        fields.genres = std::move(found);
}

} // namespace kd::plugin::kinorev
