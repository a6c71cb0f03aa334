#include "loading/ListingTitle.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

// The no-break space of Windows-1251 is trimmed like any blank.
constexpr std::string_view kTitleBlanks = " \t\n\v\f\r\xA0";

constexpr char kOpeningGuillemet = '\xAB';
constexpr char kClosingGuillemet = '\xBB';

// The bytes ReplaceTypographicMarks looks at; most of a listing is none.
constexpr std::array<bool, 256> kMarks = [] {
    std::array<bool, 256> marks{};
    for (const unsigned char c : {0xAB, 0x84, 0x93, 0xBB, 0x94, 0x22, 0x91, 0x92, 0x96})
        marks[c] = true;
    return marks;
}();

bool IsOpeningBracket(char c) { return c == '(' || c == '['; }

// After these a blank is wanted inside quotes.
bool EndsClause(char c) { return c == ',' || c == ')' || c == ']'; }

// A blank before these goes.
bool TakesNoBlankBefore(char c) { return c == ' ' || c == ')' || c == ',' || c == '.' || c == ':' || c == ']'; }

// The walk of TidyTitleSpacing; false when it removed a leading character
// and has to start again.
bool TidyPass(std::string& title)
{
    bool apostrophe = false;
    bool quote = false;
    char previous = '\0';
    std::size_t i = 0;
    while (i < title.size()) {
        const char c = title[i];
        const char next = i + 1 < title.size() ? title[i + 1] : '\0';
        if (c == ' ') {
            const bool afterOpening =
                (previous == '\'' && apostrophe) || (previous == '"' && quote) || IsOpeningBracket(previous);
            const bool beforeClosing =
                TakesNoBlankBefore(next) || (next == '\'' && apostrophe) || (next == '"' && quote);
            if (afterOpening || beforeClosing) {
                title.erase(i, 1);
                continue;
            }
        } else if (c == '\'' || c == '"' || IsOpeningBracket(c)) {
            const bool opening = IsOpeningBracket(c) || (c == '\'' && !apostrophe) || (c == '"' && !quote);
            if (opening && i > 0 && previous != ' ') {
                title.insert(i, 1, ' ');
                ++i;
            }
            if (c == '\'')
                apostrophe = !apostrophe;
            else if (c == '"')
                quote = !quote;
        } else if (EndsClause(c) && next != '\0') {
            if (i == 0) {
                title.erase(0, 1);
                return false;
            }
            const bool closesPair = (next == '\'' && apostrophe) || (next == '"' && quote);
            if (next != ' ' && next != '.' && next != ',' && next != ':' && (apostrophe || quote) && !closesPair)
                title.insert(i + 1, 1, ' ');
        }
        previous = c;
        ++i;
    }
    return true;
}

} // namespace

void ReplaceTypographicMarks(std::string& text)
{
    // The quote pairs open at this point, innermost last. Only the outermost
    // pair becomes plain quotes; a pair inside it stays (or becomes)
    // guillemets, so that the spacing tidy, which cannot tell an opening
    // plain quote from a closing one, keeps both.
    enum class Pair : std::uint8_t { Plain, Typographic, Low };
    std::vector<Pair> open;
    const auto opening = [&open](Pair pair) {
        open.push_back(pair);
        return open.size() == 1 ? '"' : kOpeningGuillemet;
    };
    const auto closing = [&open](std::size_t depth) {
        open.resize(depth - 1);
        return depth <= 1 ? '"' : kClosingGuillemet;
    };
    // The depth of the innermost typographic pair, 0 for none.
    const auto typographic = [&open] {
        std::size_t depth = open.size();
        while (depth > 0 && open[depth - 1] == Pair::Plain)
            --depth;
        return depth;
    };
    for (char& c : text) {
        if (!kMarks[static_cast<unsigned char>(c)])
            continue;
        switch (static_cast<unsigned char>(c)) {
        case 0xAB: // «
            c = opening(Pair::Typographic);
            break;
        case 0x84: // „, closed by “
            c = opening(Pair::Low);
            break;
        case 0x93: { // “
            const std::size_t depth = typographic();
            c = depth > 0 && open[depth - 1] == Pair::Low ? closing(depth) : opening(Pair::Typographic);
            break;
        }
        case 0xBB:   // »
        case 0x94: { // ”
            // A plain pair left open inside closes with it.
            const std::size_t depth = typographic();
            c = depth > 0 ? closing(depth) : open.empty() ? '"' : closing(open.size());
            break;
        }
        case '"':
            c = !open.empty() && open.back() == Pair::Plain ? closing(open.size()) : opening(Pair::Plain);
            break;
        case 0x91: // ‘
        case 0x92: // ’
            c = '\'';
            break;
        case 0x96: // –
            c = '-';
            break;
        default:
            break;
        }
    }
}

void TidyTitleSpacing(std::string& title)
{
    // What a dropped leading mark uncovers is trimmed as well.
    do
        kd::Trim(title, kTitleBlanks);
    while (!TidyPass(title));
    // Two quoted parts joined by a point or a colon become one quote.
    kd::Replace(title, "\". \"", ". ");
    kd::Replace(title, "\": \"", ": ");
}

std::string NormaliseListingTitle(const std::string& title)
{
    static const std::string kSerial = kd::Utf8ToCp1251("$ериал");
    static const std::string kEndMarkers[] = {kd::Utf8ToCp1251("окончание трансляции"),
                                              kd::Utf8ToCp1251("завершение трансляции")};
    static const char kCapitalE = kd::Utf8ToCp1251("Е")[0];
    static const char kCapitalEs = kd::Utf8ToCp1251("С")[0];
    static const char kSmallEs = kd::Utf8ToCp1251("с")[0];

    std::string text = title;
    if (!text.empty() && (text.back() == '.' || text.back() == ','))
        text.pop_back();
    kd::Trim(text, kTitleBlanks);
    for (const char mark : {'\'', '"'}) {
        if (text.size() >= 2 && text.front() == mark && text.find(mark, 1) == text.size() - 1) {
            text = text.substr(1, text.size() - 2);
            break;
        }
    }
    // The word must be followed by at least one more character.
    for (std::size_t at = text.find('$'); at != std::string::npos && text.size() - at >= kSerial.size() + 1;
         at = text.find('$', at + 1)) {
        if (kd::EqualsNoCase(std::string_view(text).substr(at, kSerial.size()), kSerial))
            text[at] = text[at + 1] == kCapitalE ? kCapitalEs : kSmallEs;
    }
    for (const std::string& marker : kEndMarkers) {
        if (kd::EqualsNoCase(text, marker)) {
            text.clear();
            break;
        }
    }
    return text;
}
