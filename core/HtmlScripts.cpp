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

// The tag from its "<" up to and with its ">" (or the end), quotes kept
// together.
std::size_t TagEnd(std::string_view text, std::size_t from)
{
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return text.size();
}

// The tag's attributes without event handlers and with script addresses
// emptied; the rest as it stood.
std::string CleanTag(std::string_view tag, std::size_t nameEnd)
{
    std::string clean(tag.substr(0, nameEnd));
    std::size_t i = nameEnd;
    while (i < tag.size()) {
        const std::size_t start = i;
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        const std::size_t nameStart = i;
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=' && tag[i] != '>' && tag[i] != '/')
            ++i;
        const std::string name = kd::ToLower(tag.substr(nameStart, i - nameStart));
        if (name.empty()) {
            if (i == start)
                ++i;
            clean += tag.substr(start, i - start);
            continue;
        }
        std::size_t valueStart = std::string_view::npos;
        std::size_t j = i;
        while (j < tag.size() && IsSpace(tag[j]))
            ++j;
        if (j < tag.size() && tag[j] == '=') {
            ++j;
            while (j < tag.size() && IsSpace(tag[j]))
                ++j;
            valueStart = j;
            if (j < tag.size() && IsQuote(tag[j])) {
                const std::size_t close = tag.find(tag[j], j + 1);
                j = close == std::string_view::npos ? tag.size() : close + 1;
            } else {
                while (j < tag.size() && !IsSpace(tag[j]) && tag[j] != '>')
                    ++j;
            }
            i = j;
        }
        if (name.starts_with("on"))
            continue;
        if (valueStart != std::string_view::npos && IsScriptAddress(tag.substr(valueStart, i - valueStart))) {
            clean += tag.substr(start, valueStart - start);
            clean += "\"#\"";
            continue;
        }
        clean += tag.substr(start, i - start);
    }
    return clean;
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
            const std::size_t close = lower.find("-->", i + 4);
            const std::size_t end = close == std::string::npos ? text.size() : close + 3;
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
        const std::size_t end = TagEnd(text, nameEnd);
        if (lower.compare(nameStart, nameEnd - nameStart, "script") == 0) {
            if (!closing) {
                const std::size_t close = lower.find("</script", end);
                i = close == std::string::npos ? text.size() : TagEnd(text, close + 8);
            } else {
                i = end;
            }
            continue;
        }
        clean += CleanTag(std::string_view(text).substr(i, end - i), nameEnd - i);
        i = end;
    }
    text = std::move(clean);
}
