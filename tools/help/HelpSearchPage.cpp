/*
 * Builds the index page in two stages over the shared maps topics_ and entries_. AddTopic cuts out
 * the navigation, converts the page to Windows-1251 and files its words under their stems. Write
 * sorts what has been gathered, splits it into letter groups and returns the finished page as
 * UTF-8. The work between the two conversions is done in Windows-1251, where a letter is one byte,
 * so word lengths, endings and first letters can be taken by plain byte positions. Topics have to
 * be added before Write is called, and Write changes nothing.
 */
#include "tools/help/HelpSearchPage.h"

#include <algorithm>
#include <vector>

#include "core/HtmlText.h"
#include "platform/text/Cp1251.h"

namespace {

// Words too short to look for.
constexpr std::size_t kShortestWord = 3;

// Words every topic is made of; an index entry for them would only list
// every page.
const std::set<std::string>& StopWords()
{
    // Kept in lower case and Windows-1251, the form in which AddTopic looks words up; a word added
    // here in capitals would never match.
    static const std::set<std::string> words = [] {
        std::set<std::string> set;
        for (const char* word :
             {"без", "будет", "будут", "вам", "вас", "ваш", "ваша", "ваше", "ваши", "вот", "все", "всё", "всего",
              "где", "даже", "для", "его", "её", "ему", "если", "есть", "ещё", "или", "как", "когда",
              "который", "которая", "которое", "которые", "которых", "кто", "лишь", "либо", "между", "меня",
              "можно", "над", "нет", "них", "она", "они", "оно", "при", "про", "под", "после",
              "перед", "так", "также", "там", "тем", "теперь", "того", "тоже", "той", "том", "только", "тот",
              "уже", "чем", "что", "чтобы", "это", "эта", "эти", "этим", "этих", "этого", "этой", "этом",
              "этот", "эту"})
            set.insert(kd::Utf8ToCp1251(word));
        return set;
    }();
    return words;
}

// The text between the first opening and closing tag, or nothing.
std::string Between(std::string_view html, std::string_view open, std::string_view close)
{
    // The tags must match exactly, case included. For "<title>Abc</title>" start is 0 and end is
    // 10, so the result is the 3 bytes from position 7.
    const std::size_t start = html.find(open);
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = html.find(close, start + open.size());
    // An unclosed tag counts as no text, and AddTopic then falls back to the file name for the
    // title.
    if (end == std::string_view::npos)
        return {};
    return std::string(html.substr(start + open.size(), end - start - open.size()));
}

// The page without its navigation bars, which every page shares.
std::string WithoutNavigation(std::string_view html)
{
    std::string rest;
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = html.find("<nav", from);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = html.find("</nav>", start);
        // A bar that is never closed is kept as text, since `from` still stands before it and the
        // rest is appended below.
        if (end == std::string_view::npos)
            break;
        rest.append(html.substr(from, start - from));
        // 6 is the length of "</nav>".
        from = end + 6;
    }
    rest.append(html.substr(from));
    return rest;
}

// A stem shorter than this keeps its ending, so that short words stay apart.
constexpr std::size_t kShortestStem = 3;

// The inflectional endings of Russian nouns and adjectives, longest first.
const std::vector<std::string>& Endings()
{
    // StemOf takes the first ending that fits, so the order matters: "базами" has to lose "ами"
    // and give "баз"; were "и" tried first, it would give "базам" and a separate entry.
    static const std::vector<std::string> endings = [] {
        std::vector<std::string> list;
        for (const char* ending : {"иями", "ями", "ами", "ого", "его", "ому", "ему", "ыми", "ими", "иях", "иям",
                                   "ией", "ием", "ой", "ей", "ий", "ый", "ая", "яя", "ое", "ее", "ые", "ие", "ую",
                                   "юю", "ов", "ев", "ам", "ям", "ах", "ях", "ом", "ем", "им", "ым", "их", "ых",
                                   "ью", "ия", "ию", "а", "я", "ы", "и", "е", "о", "у", "ю", "ь", "й"})
            list.push_back(kd::Utf8ToCp1251(ending));
        return list;
    }();
    return endings;
}

// What the forms of a word have in common: the word without its ending.
// Words of Latin letters and digits are their own stems.
std::string StemOf(const std::string& word)
{
    // Needs a word of at least one character. Bytes below 0x80 are ASCII, so only the first
    // character decides whether endings are cut.
    if (static_cast<unsigned char>(word.front()) < 0x80)
        return word;
    for (const std::string& ending : Endings()) {
        // The size test leaves at least three letters: "базой" (5 >= 2 + 3) becomes "баз", and
        // "дома" becomes "дом", while "дом" itself is too short to lose "ом" and so meets "дома"
        // under one stem.
        if (word.size() >= ending.size() + kShortestStem && word.ends_with(ending))
            return word.substr(0, word.size() - ending.size());
    }
    return word;
}

bool IsWordCharacter(char c) { return kd::IsLetter(c) || kd::IsDigit(c); }

// Serves both element text and attribute values; the attributes Write builds stand in double
// quotes, so the single quote can stay as it is.
std::string Escape(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// The letter a word is filed under: its first letter in capitals, Ё with Е;
// words that begin with a Latin letter or a digit share one group.
std::string GroupOf(const std::string& word)
{
    const unsigned char first = static_cast<unsigned char>(word.front());
    if (first < 0x80)
        return kd::Utf8ToCp1251("A–Z");
    // Words arrive in lower case from AddTopic, so only the small ё has to be tested.
    const std::string yo = kd::Utf8ToCp1251("ё");
    if (word.front() == yo.front())
        return kd::Utf8ToCp1251("Е");
    return std::string(1, kd::ToUpper(word.front()));
}

bool Alphabetical(const std::string& a, const std::string& b) { return kd::CompareAlphabetical(a, b) < 0; }

} // namespace

void HelpSearchPage::AddTopic(const std::string& fileName, std::string_view html)
{
    // The conversion comes before any word is cut out, because the loop below steps through single
    // bytes as letters.
    const std::string page = kd::Utf8ToCp1251(WithoutNavigation(html));
    std::string title = Between(page, "<title>", "</title>");
    // For a title that is empty or all blanks the search returns npos and this erases everything;
    // on the next erase npos + 1 wraps to 0, which is valid for an empty string.
    title.erase(0, title.find_first_not_of(" \r\n\t"));
    title.erase(title.find_last_not_of(" \r\n\t") + 1);
    // Adding the same file name again replaces its title, but words indexed from the earlier call
    // stay.
    topics_[fileName] = Topic {fileName, title.empty() ? kd::Utf8ToCp1251(fileName) : title};

    const std::string text = HtmlToText(page);
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsWordCharacter(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsWordCharacter(text[end]))
            ++end;
        // Lower case makes "База" and "база" one form and lets the stop words match.
        std::string word = kd::ToLower(std::string_view(text).substr(i, end - i));
        i = end;
        // Plain numbers such as "2024" are left out, while "mp3" counts as a word.
        const bool hasLetter = std::any_of(word.begin(), word.end(), [](char c) { return kd::IsLetter(c); });
        if (word.size() >= kShortestWord && hasLetter && !StopWords().contains(word)) {
            // The entry is created on its first word, so an entry has at least one form and one
            // file; Write relies on that when it calls front() and topics_.at().
            Entry& entry = entries_[StemOf(word)];
            entry.forms.insert(word);
            entry.files.insert(fileName);
        }
    }
}

std::string HelpSearchPage::Write() const
{
    // Each entry shows its forms in the order of the alphabet and is filed
    // under the first.
    struct Line {
        std::vector<std::string> forms;
        // Points into entries_, which does not change while Write runs.
        const Entry* entry;
    };
    std::vector<Line> lines;
    for (const auto& [stem, entry] : entries_) {
        Line line {{entry.forms.begin(), entry.forms.end()}, &entry};
        // The set orders forms by byte value, in which ё (0xB8) comes before а (0xE0), so they are
        // sorted again.
        std::sort(line.forms.begin(), line.forms.end(), Alphabetical);
        lines.push_back(std::move(line));
    }
    // Russian words first, in the order of the alphabet; then Latin and digits.
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        const bool latinA = static_cast<unsigned char>(a.forms.front().front()) < 0x80;
        const bool latinB = static_cast<unsigned char>(b.forms.front().front()) < 0x80;
        // When just one of the two is Latin, a goes first exactly when b is the Latin one.
        if (latinA != latinB)
            return latinB;
        return Alphabetical(a.forms.front(), b.forms.front());
    });

    std::vector<std::string> groups;
    for (const Line& line : lines) {
        const std::string group = GroupOf(line.forms.front());
        // Comparing with the last group is enough only because the lines are sorted and words of
        // one group stand together.
        if (groups.empty() || groups.back() != group)
            groups.push_back(group);
    }
    // Numbers the groups from 1, so the third group gets "letter-3" and the ids stay ASCII
    // whatever the letter. The links at the top and the headings below both use it and therefore
    // agree.
    const auto anchor = [&groups](const std::string& group) {
        const auto found = std::find(groups.begin(), groups.end(), group);
        return "letter-" + std::to_string(found - groups.begin() + 1);
    };

    // Assembled in Windows-1251 because the stored words and titles are; the charset it declares
    // becomes true with the conversion in the return statement.
    std::string page = kd::Utf8ToCp1251(
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Поиск в справке</title>\n<link rel=\"stylesheet\" href=\"help.css\">\n</head>\n<body>\n"
        "<nav><a href=\"index.htm\">Содержание</a> | <a href=\"search.htm\">Поиск в справке</a></nav>\n"
        "<h1>Поиск в справке</h1>\n"
        "<p>Нажмите Ctrl+F и наберите слово или его начало: окно просмотра найдёт его в указателе "
        "ниже. За каждым словом стоят разделы справки, в которых оно встречается; щелчок по "
        "разделу открывает его. Можно и сразу перейти к букве:</p>\n<p class=\"letters\">");
    for (const std::string& group : groups)
        page += "<a href=\"#" + anchor(group) + "\">" + Escape(group) + "</a>\n";
    page += "</p>\n";

    // The group whose list is open. Empty means none yet, which is unambiguous because GroupOf
    // does not return an empty string.
    std::string open;
    for (const Line& line : lines) {
        const std::string group = GroupOf(line.forms.front());
        if (group != open) {
            if (!open.empty())
                page += "</dl>\n";
            page += "<h2 id=\"" + anchor(group) + "\">" + Escape(group) + "</h2>\n<dl class=\"words\">\n";
            open = group;
        }
        std::vector<const Topic*> holders;
        for (const std::string& file : line.entry->files)
            holders.push_back(&topics_.at(file));
        // The files come ordered by file name, but the reader sees titles.
        std::sort(holders.begin(), holders.end(),
                  [](const Topic* a, const Topic* b) { return Alphabetical(a->title, b->title); });
        std::string forms;
        for (const std::string& form : line.forms)
            forms += (forms.empty() ? "" : ", ") + Escape(form);
        page += "<dt>" + forms + "</dt><dd>";
        for (std::size_t k = 0; k < holders.size(); ++k) {
            if (k > 0)
                page += ", ";
            page += "<a href=\"" + Escape(holders[k]->fileName) + "\">" + Escape(holders[k]->title) + "</a>";
        }
        page += "</dd>\n";
    }
    // Closes the last list; with no entries none was opened.
    if (!open.empty())
        page += "</dl>\n";
    page += kd::Utf8ToCp1251("<nav class=\"bottom\"><a href=\"index.htm\">К содержанию справки</a></nav>\n"
                             "</body>\n</html>\n");
    return kd::Cp1251ToUtf8(page);
}
