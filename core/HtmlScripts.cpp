#include "core/HtmlScripts.h"

#include "core/HtmlTag.h"
#include "platform/text/Cp1251.h"

namespace {

// Whether the attribute value names a script.
bool IsScriptAddress(std::string_view value)
{
    std::string compact;
    for (const char c : value)
        if (!HtmlTag::IsSpace(c) && !HtmlTag::IsQuote(c))
            compact += kd::ToLower(c);
    return compact.starts_with("javascript:") || compact.starts_with("vbscript:");
}

// Writes the tag into clean without event handlers and with script
// addresses emptied, the rest as it stood. Returns where the tag ends.
std::size_t CleanTag(std::string_view text, std::size_t tagStart, std::size_t nameEnd, std::string& clean)
{
    const HtmlTag tag = HtmlTag::Read(text, nameEnd);
    clean.append(text.substr(tagStart, tag.nameRunEnd - tagStart));
    for (const HtmlTag::Piece& piece : tag.pieces) {
        const auto keep = [&](std::size_t from, std::size_t to) { clean.append(text.substr(from, to - from)); };
        if (!piece.attribute) {
            keep(piece.start, piece.end);
            continue;
        }
        // Handlers go, and so do names that begin with "=": no browser
        // knows them, and one left after a removed handler would become the
        // value of the name before it.
        if (piece.name.starts_with("on") || piece.name.starts_with('=')) {
            // What followed must not join what came before into one name.
            if (piece.start < piece.nameStart && piece.end < text.size() && !HtmlTag::IsSpace(text[piece.end]) &&
                text[piece.end] != '>')
                keep(piece.start, piece.start + 1);
            continue;
        }
        if (piece.valueStart != std::string_view::npos &&
            IsScriptAddress(text.substr(piece.valueStart, piece.end - piece.valueStart))) {
            keep(piece.start, piece.valueStart);
            clean += "\"#\"";
            continue;
        }
        keep(piece.start, piece.end);
    }
    return tag.end;
}

} // namespace

void HtmlScripts::Remove(std::string& text)
{
    text = HtmlTag::Filtered(text, [&](const HtmlTag::Opening& tag, std::string& clean) {
        if (tag.name != "script")
            return CleanTag(text, tag.start, tag.nameEnd, clean);
        const std::size_t end = HtmlTag::Read(text, tag.nameEnd).end;
        if (tag.closing)
            return end;
        const std::size_t close = tag.lower.find("</script", end);
        return close == std::string::npos ? text.size() : HtmlTag::Read(text, close + 8).end;
    });
}
