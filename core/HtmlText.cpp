#include "core/HtmlText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

constexpr auto npos = std::string_view::npos;

// Digits of the largest code point: a ";" farther away belongs to other text.
constexpr std::size_t kMaxReferenceLength = 7;
// References of up to this many characters are read the short way.
constexpr std::size_t kShortReferenceLength = 3;

// U+00C0 to U+00FF have no Windows-1251 form; they lose their accents, as the
// best-fit conversion does. '?' marks a letter without a plain equivalent.
constexpr std::string_view kLatin1Letters = "AAAAAA?CEEEEIIIIDNOOOOOxOUUUUY??aaaaaa?ceeeeiiiidnooooo?ouuuuy?y";
static_assert(kLatin1Letters.size() == 0x40);

std::optional<char> CodePointToCp1251(long code)
{
    if (code <= 0) return std::nullopt;
    if (code >= 0xC0 && code <= 0xFF) {
        const char letter = kLatin1Letters[static_cast<std::size_t>(code - 0xC0)];
        if (letter == '?') return std::nullopt;
        return letter;
    }
    const int byte = kd::UnicodeToCp1251(static_cast<char32_t>(code));
    if (byte <= 0) return std::nullopt;
    return static_cast<char>(byte);
}

// The number of the leading decimal digits, 0 when there are none.
long LeadingNumber(std::string_view digits)
{
    long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool AllDigits(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The position of the ";" that ends the reference starting at body, or npos.
// A reference is short and holds no blank and no other "&", so a stray "&#"
// never takes the text after it along.
std::size_t ReferenceEnd(std::string_view text, std::size_t body)
{
    const std::size_t limit = std::min(text.size(), body + kMaxReferenceLength + 1);
    for (std::size_t i = body; i < limit; ++i) {
        const char c = text[i];
        if (c == ';') return i;
        if (c == '&' || kd::kBlanks.find(c) != npos) return npos;
    }
    return npos;
}

// The replacement of the reference text between "&#" and ";", or nothing to
// leave the reference as it is.
std::optional<std::string> DecodeReference(std::string_view body)
{
    if (body.empty()) return std::nullopt;
    if (body.size() <= kShortReferenceLength) {
        const long code = LeadingNumber(body);
        if (code == 0) return std::nullopt;
        if (code < 0xC0) return std::string(1, static_cast<char>(code));
        // Three digits above 255 name no character the short way.
        if (code > 0xFF) return std::nullopt;
        const std::optional<char> letter = CodePointToCp1251(code);
        if (!letter) return std::nullopt;
        return std::string(1, *letter);
    }
    // Longer references: Cyrillic letters and the code page's punctuation
    // come through; anything else becomes a blank.
    if (AllDigits(body)) {
        if (const std::optional<char> letter = CodePointToCp1251(LeadingNumber(body))) return std::string(1, *letter);
    }
    return std::string(1, ' ');
}

// The named entities the pages use, in the order they are replaced.
void ReplaceNamedEntities(std::string& line)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kEntities{{
        {"&nbsp;", " "},
        {"&ndash;", "-"},
        {"&amp;", "&"},
        {"&quot;", "\""},
        {"&laquo;", "\""},
        {"&raquo;", "\""},
        {"&hellip;", "..."},
        {"&lt;", "<"},
        {"&gt;", ">"},
    }};
    for (const auto& [entity, text] : kEntities) kd::Replace(line, entity, text);
}

void CollapseBlanks(std::string& line)
{
    while (kd::Replace(line, "  ", " ") > 0) {
    }
}

// Reads the page one source line at a time; the state of tags, comments,
// scripts and preformatted text carries over from line to line.
class HtmlTextReader {
public:
    void ReadLine(std::string_view line);
    std::string Finish();

private:
    void AddPiece(std::string_view piece);
    void HandleTag();
    void EndOutputLine();
    void EndPreformattedLine();

    bool collecting_ = false;
    bool inTag_ = false;
    bool inComment_ = false;
    bool preformatted_ = false;
    bool inStyle_ = false;
    bool inScript_ = false;
    std::string tag_;
    std::string line_;
    std::string out_;
};

void HtmlTextReader::ReadLine(std::string_view line)
{
    // Tags are matched in lower case; text comes from the line as it is.
    const std::string lower = kd::ToLower(line);
    const std::size_t size = line.size();
    std::size_t pos = 0;
    while (pos < size) {
        if (inScript_) {
            const std::size_t end = lower.find("</script>", pos);
            if (end == npos) break;
            pos = end + 9;
            inScript_ = false;
        } else if (inComment_) {
            const std::size_t end = lower.find("-->", pos);
            if (end == npos) break;
            pos = end + 3;
            inComment_ = false;
        } else if (inTag_) {
            const std::size_t end = lower.find('>', pos);
            if (end == npos) {
                tag_.append(lower, pos);
                break;
            }
            tag_.append(lower, pos, end - pos);
            pos = end + 1;
            inTag_ = false;
            HandleTag();
        } else {
            // "<!--" starts with "<", so the first "<" also finds a comment.
            const std::size_t open = lower.find('<', pos);
            AddPiece(line.substr(pos, (open == npos ? size : open) - pos));
            if (open == npos) break;
            if (lower.compare(open, 4, "<!--") == 0) {
                inComment_ = true;
                pos = open + 4;
            } else {
                inTag_ = true;
                tag_.clear();
                pos = open + 1;
            }
        }
    }
    if (collecting_ && preformatted_ && !inTag_ && !inComment_ && !inStyle_ && !inScript_) EndPreformattedLine();
}

void HtmlTextReader::AddPiece(std::string_view piece)
{
    if (!collecting_ || inStyle_) return;
    if (preformatted_) {
        line_ += piece;
        return;
    }
    if (!line_.empty()) line_ += ' ';
    line_ += kd::Trimmed(piece);
}

void HtmlTextReader::HandleTag()
{
    const std::string_view tag = tag_;
    const auto is = [tag](std::string_view text) { return tag == text; };
    const auto starts = [tag](std::string_view prefix) { return tag.starts_with(prefix); };

    if (is("br") || is("/tr") || is("tr") || starts("tr ") || starts("br ") || is("p") || starts("p ") ||
        is("li") || starts("li ") || is("ul") || starts("ul ")) {
        collecting_ = true;
        EndOutputLine();
    } else if (starts("body")) {
        collecting_ = true;
    } else if (is("td") || starts("td ")) {
        line_ += ' ';
    } else if (is("/body")) {
        collecting_ = false;
        EndOutputLine();
    } else if (is("pre")) {
        kd::Replace(line_, "  ", " ");
        preformatted_ = true;
    } else if (is("/pre")) {
        preformatted_ = false;
        EndOutputLine();
    } else if (is("/p") || is("/li") || is("/ul")) {
        EndOutputLine();
    } else if (starts("style")) {
        inStyle_ = true;
    } else if (is("/style")) {
        inStyle_ = false;
    } else if (starts("script")) {
        // Skipped up to "</script>", on this line or a later one.
        inScript_ = true;
    } else if (is("div") || starts("div ") || is("/div") || starts("center") || is("/center")) {
        EndOutputLine();
    }
}

void HtmlTextReader::EndOutputLine()
{
    if (!preformatted_) {
        CollapseBlanks(line_);
        kd::TrimRight(line_);
    }
    ReplaceNamedEntities(line_);
    if (!line_.empty() || preformatted_) {
        if (!out_.empty()) out_ += '\n';
        out_ += DecodeNumericEntities(line_);
    }
    line_.clear();
}

// Every source line of preformatted text gives one output line, empty ones
// included.
void HtmlTextReader::EndPreformattedLine()
{
    ReplaceNamedEntities(line_);
    if (!out_.empty()) out_ += '\n';
    out_ += line_;
    line_.clear();
}

std::string HtmlTextReader::Finish()
{
    if (!line_.empty()) {
        if (!out_.empty()) out_ += '\n';
        out_ += line_;
    }
    return std::move(out_);
}

// The source lines without their line feeds; a last piece after the final
// line feed counts only from two characters on.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        if (feed == npos) {
            if (text.size() - start >= 2) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    return lines;
}

} // namespace

std::string HtmlToText(std::string_view html)
{
    const std::vector<std::string_view> lines = SplitLines(html);
    std::size_t first = 0;
    while (first < lines.size() && kd::ToLower(lines[first]).find("<html") == npos) ++first;
    if (first == lines.size()) return std::string(html);

    HtmlTextReader reader;
    for (std::size_t i = first; i < lines.size(); ++i) reader.ReadLine(lines[i]);
    return reader.Finish();
}

std::string DecodeNumericEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t start = text.find("&#", pos);
        if (start == npos) {
            out.append(text, pos);
            break;
        }
        out.append(text, pos, start - pos);
        const std::size_t body = start + 2;
        const std::size_t end = ReferenceEnd(text, body);
        std::optional<std::string> replacement;
        if (end != npos) replacement = DecodeReference(text.substr(body, end - body));
        if (replacement) {
            // The scan goes on after the reference, so an "&" that was decoded
            // never starts another one.
            out += *replacement;
            pos = end + 1;
        } else {
            out += "&#";
            pos = body;
        }
    }
    return out;
}

std::string ToUrlPath(std::string_view folder)
{
    std::string path = kd::Trimmed(folder);
    kd::Replace(path, '\\', '/');
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

bool FindWord(std::string_view text, std::string_view word, bool wholeWords)
{
    const std::string lower = kd::ToLower(text);
    if (!wholeWords) return lower.find(word) != npos;
    for (std::size_t at = lower.find(word); at != npos; at = lower.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool before = at == 0 || IsWordSeparator(lower[at - 1]);
        const bool after = end >= lower.size() || IsWordSeparator(lower[end]);
        if (before && after) return true;
    }
    return false;
}

bool IsWordSeparator(char c)
{
    static constexpr std::string_view kSeparators = " ~`!@#$%^&*()_+-=:;\"'\\/?,.<>|";
    return kSeparators.find(c) != npos;
}
