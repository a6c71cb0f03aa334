#include "core/HtmlScripts.h"

#include "platform/text/Cp1251.h"

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':'; }

// Whether the attribute value names a script.
bool IsScriptAddress(std::string_view value)
{
    std::string compact;
    for (const char c : value)
        if (!IsSpace(c) && !IsQuote(c))
            compact += kd::ToLower(c);
    return compact.starts_with("javascript:") || compact.starts_with("vbscript:");
}

// Reads a tag's attributes after its name as browsers do: a name ends at a
// blank, "/", ">" or "=" (and may begin with "="), and a quote
// opens a value only right after the "=" (blanks between), elsewhere it is
// a plain character. With clean, the tag is written there without event
// handlers and with script addresses emptied, the rest as it stood. Returns
// where the tag ends: after its ">", or at the end of the text.
std::size_t ReadTag(std::string_view text, std::size_t tagStart, std::size_t nameEnd, std::string* clean)
{
    const auto keep = [&](std::size_t from, std::size_t to) {
        if (clean != nullptr)
            clean->append(text.substr(from, to - from));
    };
    // Up to a blank, "/" or ">" all belongs to the tag's name.
    std::size_t i = nameEnd;
    while (i < text.size() && !IsSpace(text[i]) && text[i] != '/' && text[i] != '>')
        ++i;
    keep(tagStart, i);
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i == text.size()) {
            keep(start, i);
            break;
        }
        if (text[i] == '>' || text[i] == '/') {
            keep(start, ++i);
            if (text[i - 1] == '>')
                return i;
            continue;
        }
        const std::size_t nameStart = i++;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/')
            ++i;
        const std::string name = kd::ToLower(text.substr(nameStart, i - nameStart));
        std::size_t valueStart = std::string_view::npos;
        std::size_t j = i;
        while (j < text.size() && IsSpace(text[j]))
            ++j;
        if (j < text.size() && text[j] == '=') {
            ++j;
            while (j < text.size() && IsSpace(text[j]))
                ++j;
            valueStart = j;
            if (j < text.size() && IsQuote(text[j])) {
                const std::size_t close = text.find(text[j], j + 1);
                j = close == std::string_view::npos ? text.size() : close + 1;
            } else {
                while (j < text.size() && !IsSpace(text[j]) && text[j] != '>')
                    ++j;
            }
            i = j;
        }
        // Handlers go, and so do names that begin with "=": no browser
        // knows them, and one left after a removed handler would become the
        // value of the name before it.
        if (name.starts_with("on") || name.starts_with('=')) {
            // What followed must not join what came before into one name.
            if (start < nameStart && i < text.size() && !IsSpace(text[i]) && text[i] != '>')
                keep(start, start + 1);
            continue;
        }
        if (valueStart != std::string_view::npos && IsScriptAddress(text.substr(valueStart, i - valueStart))) {
            keep(start, valueStart);
            if (clean != nullptr)
                *clean += "\"#\"";
            continue;
        }
        keep(start, i);
    }
    return text.size();
}

std::size_t TagEnd(std::string_view text, std::size_t nameEnd) { return ReadTag(text, nameEnd, nameEnd, nullptr); }

// Where a comment that opens at "<!--" ends as browsers read it: "<!-->"
// and "<!--->" are whole comments, others end at "-->" or "--!>".
std::size_t CommentEnd(std::string_view lower, std::size_t open)
{
    const std::size_t body = open + 4;
    if (lower.compare(body, 1, ">") == 0)
        return body + 1;
    if (lower.compare(body, 2, "->") == 0)
        return body + 2;
    const std::size_t close = lower.find("--", body);
    for (std::size_t at = close; at != std::string_view::npos; at = lower.find("--", at + 1)) {
        if (lower.compare(at + 2, 1, ">") == 0)
            return at + 3;
        if (lower.compare(at + 2, 2, "!>") == 0)
            return at + 4;
    }
    return lower.size();
}

} // namespace

void HtmlScripts::Remove(std::string& text)
{
    const std::string lower = kd::ToLower(text);
    std::string clean;
    clean.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            const std::size_t next = text.find('<', i);
            const std::size_t end = next == std::string::npos ? text.size() : next;
            clean.append(text, i, end - i);
            i = end;
            continue;
        }
        if (lower.compare(i, 4, "<!--") == 0) {
            const std::size_t end = CommentEnd(lower, i);
            clean.append(text, i, end - i);
            i = end;
            continue;
        }
        const bool closing = i + 1 < text.size() && text[i + 1] == '/';
        const std::size_t nameStart = i + (closing ? 2 : 1);
        std::size_t nameEnd = nameStart;
        while (nameEnd < text.size() && IsNameChar(text[nameEnd]))
            ++nameEnd;
        if (nameEnd == nameStart || !IsLetter(text[nameStart])) {
            clean += text[i++];
            continue;
        }
        if (lower.compare(nameStart, nameEnd - nameStart, "script") == 0) {
            // A "<" or "</" before the script must not open a tag with what
            // follows it.
            const std::size_t open = clean.ends_with('<')    ? clean.size() - 1
                                     : clean.ends_with("</") ? clean.size() - 2
                                                             : std::string::npos;
            if (open != std::string::npos)
                clean.replace(open, 1, "&lt;");
            const std::size_t end = TagEnd(text, nameEnd);
            if (!closing) {
                const std::size_t close = lower.find("</script", end);
                i = close == std::string::npos ? text.size() : TagEnd(text, close + 8);
            } else {
                i = end;
            }
            continue;
        }
        i = ReadTag(text, i, nameEnd, &clean);
    }
    text = std::move(clean);
}
