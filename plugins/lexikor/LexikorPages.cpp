/*
 * Reads Lexikor pages by searching for fixed text markers and cutting out what stands between
 * them. Markers are mostly searched in a lower-case copy, and text that must keep its case is cut
 * from the original at the same offsets, so lower-casing must not change the length. Hits are
 * compared with a query that the caller has already passed through NormalizeRussianTitle. An
 * article is cut into the local file first, then its head paragraph and director line fill the
 * fields; a missing head or director line does not fail the cut.
 */
#include "plugins/lexikor/LexikorPages.h"

#include <algorithm>

#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "plugins/common/CountryLookup.h"
#include "plugins/common/PageText.h"
#include "plugins/common/PersonName.h"

namespace kd::plugin::lexikor {

namespace {

constexpr char kOpenQuote = '\xAB';  // «
constexpr char kCloseQuote = '\xBB'; // »
constexpr std::string_view kHit = "encyclop.asp?topicnumber=";

// Allows two years either way, and 0 on either side means unknown and fits. A wanted 1999 accepts
// 1997 to 2001. Both bounds are written as additions because an unsigned subtraction could wrap
// below zero.
bool YearFits(std::uint32_t found, std::uint32_t wanted)
{
    return found == 0 || wanted == 0 || (found + 2 >= wanted && found <= wanted + 2);
}

// Reads the head from left to right: quoted titles, an optional bracket with the original title,
// then a comma list of countries and the year. A head that does not start with the opening quote,
// or never closes it, leaves the fields as they are.
void ParseArticleHead(std::string head, FoundPage& fields)
{
    Trim(head);
    if (head.empty() || head.front() != kOpenQuote)
        return;
    const std::size_t close = head.find(kCloseQuote, 1);
    if (close == std::string::npos)
        return;
    const std::string titles = head.substr(1, close - 1);
    // A second title can stand in the same quotes: "A («B" is split into "A" and "B", the 2
    // stepping over the bracket and the quote.
    const std::size_t second = titles.find(std::string("(") + kOpenQuote);
    std::string russian;
    if (second != std::string::npos) {
        std::string first = titles.substr(0, second);
        TrimRight(first);
        std::string other = titles.substr(second + 2);
        TrimLeft(other);
        AppendListItem(russian, first);
        AppendListItem(russian, other);
    } else {
        AppendListItem(russian, titles);
    }
    if (!russian.empty())
        fields.russianTitles = russian;
    std::string rest = head.substr(close + 1);
    TrimLeft(rest);
    if (!rest.empty() && rest.front() == '(') {
        const std::size_t shut = rest.find(')');
        std::string original;
        // Without a closing bracket the whole remainder is taken as the original title, and
        // nothing is left to read countries or a year from.
        AppendListItem(original, rest.substr(1, shut == std::string::npos ? std::string::npos : shut - 1));
        if (!fields.originalTitles && !original.empty())
            fields.originalTitles = original;
        rest = shut == std::string::npos ? std::string() : rest.substr(shut + 1);
        TrimLeft(rest);
    }
    std::size_t from = 0;
    // The last item sets the position past the end, which stops the loop. Each item is tried as a
    // country first; one that is not a country and has exactly four characters, such as "1999",
    // gives the year, and the first non-zero year stays. Negative numbers are raised to 0 before
    // the unsigned cast.
    while (from <= rest.size()) {
        const std::size_t comma = rest.find(',', from);
        const std::string item =
            Trimmed(ToLower(rest.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
        from = comma == std::string::npos ? rest.size() + 1 : comma + 1;
        if (!ParseRussianCountries(fields, item) && item.size() == 4 && fields.year == 0)
            fields.year = static_cast<std::uint32_t>(std::max(0, ReadDecimal(item)));
    }
}

void ExtractDirectors(const std::string& article, FoundPage& fields)
{
    const std::size_t plain = article.rfind(T("Режиссер"));
    const std::size_t dotted = article.rfind(T("Режиссёр"));
    // The last mention in either spelling wins. A missing one must be sorted out first, since npos
    // is the largest value and std::max would pick it.
    const std::size_t marker = plain == std::string::npos   ? dotted
                               : dotted == std::string::npos ? plain
                                                             : std::max(plain, dotted);
    if (marker == std::string::npos)
        return;
    const std::size_t start = article.find("\">", marker);
    const std::size_t end = start == std::string::npos ? start : article.find("</", start);
    if (end == std::string::npos)
        return;
    const std::string names = article.substr(start + 2, end - start - 2);
    std::string directors;
    // Commas side by side or at the ends name nobody (a blank name would
    // invert to a lone comma).
    const auto append = [&](const std::string& name) {
        if (!Trimmed(name).empty())
            AppendListItem(directors, InvertPersonName(name));
    };
    std::size_t from = 0;
    for (std::size_t comma = names.find(','); comma != std::string::npos; comma = names.find(',', comma + 2)) {
        append(names.substr(from, comma - from));
        from = comma + 1;
    }
    if (from + 1 < names.size())
        append(names.substr(from));
    if (!directors.empty())
        fields.directors = directors;
}

} // namespace

// Cuts the title at its first bracket, whatever the bracket holds. The year is read only when
// exactly five characters follow the bracket: in "Solaris (1972)" these are "1972)", so the result
// is "solaris" with year 1972.
std::string NormalizeRussianTitle(std::string_view title, bool yearWanted, std::uint32_t& year)
{
    year = 0;
    std::string text(title);
    const std::size_t bracket = text.find('(');
    if (bracket != std::string::npos) {
        if (yearWanted && text.size() - bracket - 1 == 5)
            year = static_cast<std::uint32_t>(std::max(0, ReadDecimal(text.substr(bracket + 1, 4))));
        text.resize(bracket);
        TrimRight(text);
    }
    std::erase_if(text, [](char c) {
        return std::string_view("\"`~'!@#$%^&*()_+-=[]{}\\|<>?/,.:;").find(c) != std::string_view::npos;
    });
    // Removing punctuation can leave blanks side by side, as "A - B" becomes "A", two blanks and
    // "B". The pass repeats until nothing is replaced, so longer runs also shrink to one blank.
    while (Replace(text, "  ", " ") > 0) {
    }
    Trim(text);
    // Lower-casing comes before the replacement, which knows only the small letter; a capital one
    // would otherwise survive and spoil the comparison.
    MakeLower(text);
    Replace(text, '\xB8', '\xE5'); // ё as е
    return text;
}

// The query must already be in comparison form, as only the hit is normalised here. When the hit
// holds two alternatives, either may equal the query, but the year is read from the second one, at
// the end of the hit. The first separator found decides, and the whole hit is then not compared.
bool ArticleTitlesMatch(const std::string& hit, const std::string& query, std::uint32_t year)
{
    std::uint32_t found = 0;
    for (const std::string_view separator : {std::string_view(", \xE8\xEB\xE8"), std::string_view(",\xE8\xEB\xE8")}) {
        const std::size_t at = hit.find(separator);
        if (at == std::string::npos)
            continue;
        std::uint32_t none = 0;
        const bool before = NormalizeRussianTitle(std::string_view(hit).substr(0, at), false, none) == query;
        const bool after = NormalizeRussianTitle(std::string_view(hit).substr(at + separator.size()), true, found) == query;
        return (before || after) && YearFits(found, year);
    }
    return NormalizeRussianTitle(hit, true, found) == query && YearFits(found, year);
}

bool ParseArticleList(const std::string& page, const std::string& query, std::uint32_t year,
                      std::vector<Candidate>& candidates, long& entries, const LineLog& log)
{
    const std::string lower = ToLower(page);
    const std::size_t count = lower.find(T("результаты поиска: всего"));
    const std::size_t bold = count == std::string::npos ? count : lower.find("<b>", count);
    const std::size_t amp = bold == std::string::npos ? bold : lower.find('&', bold);
    if (amp == std::string::npos)
        return Unrecognised(log);
    // The number between the bold tag and the next "&" is the count, so "<b>12&nbsp;" gives 12. A
    // count of 0 is a valid empty result, while a positive count without a single hit below is
    // treated as an unknown page.
    entries = ReadDecimal(lower.substr(bold + 3, amp - bold - 3));
    if (entries == 0)
        return true;
    std::size_t hit = lower.find(kHit, bold);
    if (hit == std::string::npos)
        return Unrecognised(log);
    for (; hit != std::string::npos; hit = lower.find(kHit, hit + 1)) {
        const std::size_t start = lower.find("\">", hit);
        const std::size_t end = lower.find("</a>", hit);
        if (start == std::string::npos || end == std::string::npos || end < start)
            return Unrecognised(log);
        const std::string title = lower.substr(start + 2, end - start - 2);
        log(Format(T("Состояние: Обнаружен фильм: %s.").c_str(), title.c_str()));
        if (!ArticleTitlesMatch(title, query, year))
            continue;
        const std::size_t numberEnd = lower.find('&', hit + kHit.size());
        if (numberEnd == std::string::npos)
            return Unrecognised(log);
        // The number is cut from the lower-case page, so the parameter name is written anew in its
        // mixed case: "topicnumber=57&" gives "TopicNumber=57". This text is also the key that
        // detects duplicates.
        const std::string text = "TopicNumber=" + lower.substr(hit + kHit.size(), numberEnd - hit - kHit.size());
        if (HasCandidate(candidates, text)) {
            log(T("Состояние: Фильм уже находится в списке найденных."));
            continue;
        }
        // The year stays 0 even if the hit showed one; the year in the article's head is checked
        // after the download.
        candidates.push_back(Candidate{text, ToUpper(title), 0, 0});
        log(T("Состояние: Фильм добавлен в список найденных."));
    }
    return true;
}

bool CutArticlePage(const std::string& page, std::string& file, FoundPage& fields)
{
    const std::string lower = ToLower(page);
    const std::size_t script = lower.find("<script language=");
    if (script == std::string::npos)
        return false;
    constexpr std::string_view kArticle = "<div class=t>";
    const std::size_t open = lower.find(kArticle);
    const std::size_t close = open == std::string::npos ? open : lower.find("</div>", open);
    if (close == std::string::npos)
        return false;
    // One character after the opening tag is skipped. The limit matters for an empty block, where
    // the start would otherwise pass the end and the length would wrap.
    const std::size_t start = std::min(open + kArticle.size() + 1, close);
    const std::string article = page.substr(start, close - start);
    file = page.substr(0, script) + "\n</head><body leftmargin=20 topmargin=20 marginwidth=20 marginheight=20>\n"
           + article + "\n</body></html>\n";

    const std::string articleLower = ToLower(article);
    const std::size_t quote = article.find(kOpenQuote);
    if (quote != std::string::npos) {
        // The head lies between the last link that closes before the first quote and the next
        // "<p", so the navigation links in front of it are left out.
        const std::size_t link = articleLower.rfind("</a>", quote);
        const std::size_t headStart = (link == std::string::npos ? 0 : link) + 4;
        const std::size_t headEnd = articleLower.find("<p", headStart);
        if (headEnd != std::string::npos && headStart <= headEnd)
            ParseArticleHead(article.substr(headStart, headEnd - headStart), fields);
    }
    ExtractDirectors(article, fields);
    return true;
}

} // namespace kd::plugin::lexikor
