/*
 * Cuts a page into text, comments and tags with a browser's tolerance and joins it again as a
 * caller decides. Filtered drives the pass: it copies text and comments, finds where a tag name
 * opens and lets the filter write the tag and choose where reading resumes. Filters use Read to
 * split the tag into pieces and Value to look into an attribute. Results are positions in the
 * caller's text or views of it, so that text has to outlive them.
 */
#include "core/HtmlTag.h"

#include "platform/text/Cp1251.h"

// The pieces adjoin from nameRunEnd to end, and filters rely on this to copy tags unchanged. In
// "<img src=a>" the name run ends at 4, the attribute covers 4 to 10 with its value at 9, and the
// ">" covers 10 to 11.
HtmlTag HtmlTag::Read(std::string_view text, std::size_t nameEnd)
{
    HtmlTag tag;
    std::size_t i = nameEnd;
    while (i < text.size() && !IsSpace(text[i]) && text[i] != '/' && text[i] != '>')
        ++i;
    tag.nameRunEnd = i;
    while (i < text.size()) {
        Piece piece;
        piece.start = i;
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i == text.size()) {
            piece.end = i;
            tag.pieces.push_back(piece);
            break;
        }
        if (text[i] == '>' || text[i] == '/') {
            piece.end = ++i;
            tag.pieces.push_back(piece);
            // A "/" is a piece of its own and does not end the tag; only ">" does.
            if (text[i - 1] == '>') {
                tag.end = i;
                return tag;
            }
            continue;
        }
        piece.attribute = true;
        // The first character is taken unchecked, which admits a leading "=" and makes sure that
        // each round moves on.
        piece.nameStart = i++;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/')
            ++i;
        piece.name = kd::ToLower(text.substr(piece.nameStart, i - piece.nameStart));
        // Looks ahead for an "=" behind blanks without moving i. If there is none, the blanks are
        // left for the next piece.
        std::size_t j = i;
        while (j < text.size() && IsSpace(text[j]))
            ++j;
        if (j < text.size() && text[j] == '=') {
            ++j;
            while (j < text.size() && IsSpace(text[j]))
                ++j;
            piece.valueStart = j;
            if (j < text.size() && IsQuote(text[j])) {
                // A ">" inside quotes does not end the tag, and an unclosed quote takes the rest
                // of the text.
                const std::size_t close = text.find(text[j], j + 1);
                j = close == std::string_view::npos ? text.size() : close + 1;
            } else {
                // A "/" does not end an unquoted value, so src=a/b stays in one piece.
                while (j < text.size() && !IsSpace(text[j]) && text[j] != '>')
                    ++j;
            }
            i = j;
        }
        piece.end = i;
        tag.pieces.push_back(piece);
    }
    tag.end = text.size();
    return tag;
}

std::string_view HtmlTag::Value(std::string_view text, const Piece& piece)
{
    if (piece.valueStart == std::string_view::npos)
        return {};
    std::string_view value = text.substr(piece.valueStart, piece.end - piece.valueStart);
    if (!value.empty() && IsQuote(value.front())) {
        value.remove_prefix(1);
        // An unclosed value has no quote at its end to remove, and a lone quote is already empty
        // by now.
        if (!value.empty() && value.back() == text[piece.valueStart])
            value.remove_suffix(1);
    }
    return value;
}

std::size_t HtmlTag::CommentEnd(std::string_view lower, std::size_t open)
{
    // The caller must have matched "<!--" at open; otherwise body could lie past the end, where
    // compare throws.
    const std::size_t body = open + 4;
    if (lower.compare(body, 1, ">") == 0)
        return body + 1;
    if (lower.compare(body, 2, "->") == 0)
        return body + 2;
    const std::size_t close = lower.find("--", body);
    // Advancing by one character lets dashes overlap: in "--->" the first pair fails and the
    // second one closes the comment.
    for (std::size_t at = close; at != std::string_view::npos; at = lower.find("--", at + 1)) {
        if (lower.compare(at + 2, 1, ">") == 0)
            return at + 3;
        if (lower.compare(at + 2, 2, "!>") == 0)
            return at + 4;
    }
    return lower.size();
}

std::string HtmlTag::Filtered(std::string_view text, const Filter& filter)
{
    const std::string lower = kd::ToLower(text);
    std::string clean;
    clean.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            const std::size_t next = text.find('<', i);
            const std::size_t end = next == std::string_view::npos ? text.size() : next;
            clean.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (lower.compare(i, 4, "<!--") == 0) {
            const std::size_t end = CommentEnd(lower, i);
            clean.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        Opening tag;
        tag.lower = lower;
        tag.closing = i + 1 < text.size() && text[i + 1] == '/';
        tag.start = i;
        const std::size_t nameStart = i + (tag.closing ? 2 : 1);
        tag.nameEnd = nameStart;
        while (tag.nameEnd < text.size() && IsNameChar(text[tag.nameEnd]))
            ++tag.nameEnd;
        // In "a < b" or "<!doctype" no letter follows, so only the "<" is copied and reading goes
        // on right behind it.
        if (tag.nameEnd == nameStart || !IsLetter(text[nameStart])) {
            clean += text[i++];
            continue;
        }
        tag.name = lower.substr(nameStart, tag.nameEnd - nameStart);
        const std::size_t before = clean.size();
        // The filter has to return a position after the tag's start, or this loop would never end.
        i = filter(tag, clean);
        // In "<<base>script>" the first "<" is copied as text. Once the base tag is dropped it
        // would meet "script>", so it becomes "&lt;".
        if (clean.size() == before) {
            const std::size_t open = clean.ends_with('<')    ? clean.size() - 1
                                     : clean.ends_with("</") ? clean.size() - 2
                                                             : std::string::npos;
            if (open != std::string::npos)
                clean.replace(open, 1, "&lt;");
        }
    }
    return clean;
}
