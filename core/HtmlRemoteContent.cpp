/*
 * Rewrites a page tag by tag and blanks out what a browser would load unasked. Remove drives
 * HtmlTag::Filtered, whose callback hands each tag to FilterTag; that drops the tag, copies it or
 * empties single attribute values. What follows an opening iframe or style tag is then handled in
 * Remove itself. Decisions about an address end in IsLocal, reached directly, through
 * IsLocalSourceSet for candidate lists or through CleanStyleSheet for style text. Positions index
 * the unchanged input while output is only appended to clean, so the input must stay alive and
 * unmodified until the pass is over.
 */
#include "core/HtmlRemoteContent.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/HtmlTag.h"
#include "platform/text/Cp1251.h"

namespace {

// Elements that show another document or a plug-in, and the base address:
// their tags go.
constexpr std::array<std::string_view, 8> kDroppedTags = {"iframe", "frame",  "frameset", "object",
                                                          "embed",  "applet", "base",     "portal"};
// Attributes whose value a browser fetches (or, for "ping", sends to).
constexpr std::array<std::string_view, 12> kAddressAttributes = {
    "src",  "srcset",   "imagesrcset", "lowsrc",  "dynsrc", "background",
    "poster", "data",   "codebase",    "archive", "ping",   "manifest"};

// The comparison is exact, so callers pass names in lower case; HtmlTag delivers tag and attribute
// names that way.
bool IsOneOf(std::string_view name, const auto& names)
{
    for (const std::string_view candidate : names)
        if (name == candidate)
            return true;
    return false;
}

bool IsAsciiAlphanumeric(char c) { return HtmlTag::IsLetter(c) || (c >= '0' && c <= '9'); }

// A character reference: what it stands for as far as an address cares, or
// that it is a named one this filter does not know.
struct Reference {
    std::size_t length = 0; // 0: no reference, a plain "&"
    bool known = true;
    char character = '&';
};

// Expects at to stand on an "&". For "&#x3A;" the digits start at offset 3 and end at 5, the ";"
// is counted in, and the result is length 6 with ':'. A length of 0 tells the caller to take the
// "&" as it is.
Reference ReadReference(std::string_view text, std::size_t at)
{
    Reference reference;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '#') {
        // A hexadecimal marker moves the first digit one place on and admits the digits a to f.
        const bool hex = i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X');
        std::size_t digits = i + (hex ? 2 : 1);
        long value = 0;
        std::size_t end = digits;
        for (; end < text.size(); ++end) {
            const char c = kd::ToLower(text[end]);
            const int digit = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0)
                break;
            // The cap, one past the largest code point, keeps a long run of digits from
            // overflowing. Once reached it holds, because multiplying only makes the value larger
            // again.
            value = std::min<long>(value * (hex ? 16 : 10) + digit, 0x110000);
        }
        // "&#" or "&#x" with no digit after it is no reference, so the "&" stays plain.
        if (end == digits)
            return reference;
        reference.length = end - at + (end < text.size() && text[end] == ';' ? 1 : 0);
        // Outside ASCII no character can make an address remote.
        reference.character = value > 0 && value < 0x80 ? static_cast<char>(value) : 'x';
        return reference;
    }
    std::size_t end = i;
    while (end < text.size() && IsAsciiAlphanumeric(text[end]))
        ++end;
    if (end == i)
        return reference;
    const std::string name(text.substr(i, end - i));
    static constexpr std::array<std::pair<std::string_view, char>, 17> kNamed = {{
        {"amp", '&'},    {"lt", '<'},    {"gt", '>'},     {"quot", '"'},  {"apos", '\''}, {"colon", ':'},
        {"sol", '/'},    {"bsol", '\\'}, {"tab", '\t'},   {"newline", '\n'}, {"period", '.'}, {"num", '#'},
        {"quest", '?'},  {"lpar", '('},  {"rpar", ')'},   {"semi", ';'},  {"nbsp", ' '},
    }};
    // With a ";" the whole name has to match an entry, in the letter case written. Without one a
    // legacy name need only begin the run: "&ampx" gives '&' with length 4, and the "x" is read as
    // the next character.
    const bool terminated = end < text.size() && text[end] == ';';
    for (const auto& [known, character] : kNamed) {
        // A few old names are read without their ";".
        const bool legacy = known == "amp" || known == "lt" || known == "gt" || known == "quot" || known == "nbsp";
        if (terminated ? name == known : legacy && name.starts_with(known)) {
            reference.length = 1 + known.size() + (terminated ? 1 : 0);
            reference.character = character;
            return reference;
        }
    }
    // A terminated name outside the table could stand for any character, so it is reported as
    // unknown and IsLocal refuses the address. An unterminated one, such as the "&b" in
    // "?a=1&b=2", falls through as a plain "&".
    if (terminated) {
        reference.length = end + 1 - at;
        reference.known = false;
    }
    return reference;
}

// The "url()" and "@import" addresses of a style sheet that are not local,
// emptied.
std::string CleanStyleSheet(std::string_view sheet)
{
    // Keywords are searched in the lower-case copy and text is cut from the original at the same
    // positions, which relies on both having the same length.
    const std::string lower = kd::ToLower(sheet);
    std::string clean;
    clean.reserve(sheet.size());
    // Everything before this position has already been written to clean or replaced there. Each
    // round must move it forward, or the loop would not end.
    std::size_t from = 0;
    for (;;) {
        const std::size_t url = lower.find("url(", from);
        const std::size_t import = lower.find("@import", from);
        // npos is the largest value, so the minimum is the nearer of the two finds, and npos only
        // when neither keyword is left.
        const std::size_t at = std::min(url, import);
        if (at == std::string::npos)
            break;
        if (at == url) {
            const std::size_t open = at + 4;
            std::size_t close = open;
            while (close < sheet.size() && HtmlTag::IsSpace(sheet[close]))
                ++close;
            // A quoted address is skipped up to its closing quote first, so that a ")" inside the
            // quotes is not taken for the end of "url(". An unclosed quote runs to the end of the
            // sheet.
            if (close < sheet.size() && HtmlTag::IsQuote(sheet[close])) {
                const std::size_t quote = sheet.find(sheet[close], close + 1);
                close = quote == std::string_view::npos ? sheet.size() : quote + 1;
            }
            close = std::min(sheet.find(')', close), sheet.size());
            std::string_view address = sheet.substr(open, close - open);
            // Blanks and quotes come off both ends, so IsLocal judges the bare address.
            while (!address.empty() && (HtmlTag::IsSpace(address.front()) || HtmlTag::IsQuote(address.front())))
                address.remove_prefix(1);
            while (!address.empty() && (HtmlTag::IsSpace(address.back()) || HtmlTag::IsQuote(address.back())))
                address.remove_suffix(1);
            // When no ")" was found, close is already the end of the sheet and the step past it
            // must be held back.
            const std::size_t next = std::min(close + 1, sheet.size());
            if (HtmlRemoteContent::IsLocal(address)) {
                clean.append(sheet.substr(from, next - from));
            } else {
                clean.append(sheet.substr(from, at - from));
                clean += "url()";
            }
            from = next;
            continue;
        }
        std::size_t quote = at + 7;
        while (quote < sheet.size() && HtmlTag::IsSpace(sheet[quote]))
            ++quote;
        // Moving only as far as the character after "@import" and its blanks lets the next round
        // find a "url(" standing there. It also advances at least seven characters, so the same
        // "@import" is not found twice.
        if (quote >= sheet.size() || !HtmlTag::IsQuote(sheet[quote])) {
            // "@import url(...)": the address is read as any "url()".
            clean.append(sheet.substr(from, quote - from));
            from = quote;
            continue;
        }
        const std::size_t close = std::min(sheet.find(sheet[quote], quote + 1), sheet.size());
        const std::size_t next = std::min(close + 1, sheet.size());
        if (HtmlRemoteContent::IsLocal(sheet.substr(quote + 1, close - quote - 1))) {
            clean.append(sheet.substr(from, next - from));
        } else {
            // The opening quote is copied and the same quote closes it at once, so the rule keeps
            // its form: @import "//h/a.css"; becomes @import "";
            clean.append(sheet.substr(from, quote + 1 - from));
            clean += sheet[quote];
        }
        from = next;
    }
    clean.append(sheet.substr(from));
    return clean;
}

// Whether every address of a "srcset" list is local.
bool IsLocalSourceSet(std::string_view list)
{
    std::size_t from = 0;
    while (from < list.size()) {
        while (from < list.size() && (HtmlTag::IsSpace(list[from]) || list[from] == ','))
            ++from;
        std::size_t end = from;
        // A candidate's address runs to the next blank and not to the next comma, because an
        // inline "data:" address contains commas of its own.
        while (end < list.size() && !HtmlTag::IsSpace(list[end]))
            ++end;
        std::string_view address = list.substr(from, end - from);
        // A comma that ends an address parts it from the next candidate.
        if (address.ends_with(','))
            address.remove_suffix(1);
        if (!address.empty() && !HtmlRemoteContent::IsLocal(address))
            return false;
        const std::size_t comma = list.find(',', end);
        from = comma == std::string_view::npos ? list.size() : comma + 1;
    }
    return true;
}

// Writes the tag, or nothing when it goes, into clean. Returns where the
// tag ends.
std::size_t FilterTag(std::string_view text, std::string_view name, bool closing, std::size_t tagStart,
                      std::size_t nameEnd, std::string& clean)
{
    // The tag is read even when it will be dropped, since the caller needs its end to know where
    // the page goes on.
    const HtmlTag tag = HtmlTag::Read(text, nameEnd);
    // This comes before the test for closing tags, so "</object>" goes together with "<object>".
    // What stands between the two is not touched here.
    if (IsOneOf(name, kDroppedTags))
        return tag.end;
    if (closing) {
        clean.append(text.substr(tagStart, tag.end - tagStart));
        return tag.end;
    }
    const auto value = [&](std::string_view attribute) -> std::optional<std::string_view> {
        // The first attribute of a name wins, as in browsers, which ignore later duplicates. One
        // without a value gives an empty view, while nullopt means that the attribute is absent.
        for (const HtmlTag::Piece& piece : tag.pieces)
            if (piece.attribute && piece.name == attribute)
                return HtmlTag::Value(text, piece);
        return std::nullopt;
    };
    if (name == "meta") {
        const std::optional<std::string_view> equiv = value("http-equiv");
        std::string lower = equiv ? kd::ToLower(*equiv) : std::string();
        std::erase_if(lower, [](char c) { return HtmlTag::IsSpace(c); });
        if (lower == "refresh")
            return tag.end;
    }
    // A link with a remote address is dropped whole. One with a local address, or with no "href",
    // goes through the attribute loop below like other tags.
    if (name == "link") {
        const std::optional<std::string_view> href = value("href");
        if (href && !HtmlRemoteContent::IsLocal(*href))
            return tag.end;
    }
    // The "href" of these two is followed only on a click, so it is exempt. Their other attributes
    // are not: a "ping" on an anchor is still emptied.
    const bool anchor = name == "a" || name == "area";
    // The pieces follow the name without gaps, so copying the name run and then each piece
    // reproduces an unchanged tag byte for byte.
    clean.append(text.substr(tagStart, tag.nameRunEnd - tagStart));
    for (const HtmlTag::Piece& piece : tag.pieces) {
        const auto keep = [&] { clean.append(text.substr(piece.start, piece.end - piece.start)); };
        if (!piece.attribute || piece.valueStart == std::string_view::npos) {
            keep();
            continue;
        }
        const std::string_view written = HtmlTag::Value(text, piece);
        const char quote = HtmlTag::IsQuote(text[piece.valueStart]) ? text[piece.valueStart] : '"';
        if (piece.name == "style") {
            const std::string sheet = CleanStyleSheet(written);
            // A sheet that came through unchanged is copied as it was written, including its kind
            // of quotes or the lack of them.
            if (sheet == written) {
                keep();
            } else {
                clean.append(text.substr(piece.start, piece.valueStart - piece.start));
                clean += quote + sheet + quote;
            }
            continue;
        }
        const bool address = IsOneOf(piece.name, kAddressAttributes) ||
                             (!anchor && (piece.name == "href" || piece.name == "xlink:href"));
        // The result is worked out for each attribute with a value but counts only if the
        // attribute is an address. The two list attributes need their own reader, because IsLocal
        // takes its argument as one address.
        const bool local = piece.name == "srcset" || piece.name == "imagesrcset" ? IsLocalSourceSet(written)
                                                                                 : HtmlRemoteContent::IsLocal(written);
        if (!address || local) {
            keep();
            continue;
        }
        clean.append(text.substr(piece.start, piece.valueStart - piece.start));
        clean += "\"\"";
    }
    return tag.end;
}

} // namespace

bool HtmlRemoteContent::IsLocal(std::string_view address)
{
    // As a browser reads it: references decoded, blanks and controls
    // anywhere dropped (they would be around or inside a scheme).
    std::string read;
    for (std::size_t i = 0; i < address.size();) {
        char c = address[i];
        std::size_t length = 1;
        if (c == '&') {
            const Reference reference = ReadReference(address, i);
            if (!reference.known)
                return false;
            if (reference.length > 0) {
                c = reference.character;
                length = reference.length;
            }
        }
        // The step covers the whole reference, so a decoded "&" never starts another one:
        // "&amp;#58;" is read as the text "&#58;" and not as a colon.
        i += length;
        // The cast matters where char is signed: Cyrillic letters of Windows-1251 would be
        // negative there and be dropped as controls.
        if (static_cast<unsigned char>(c) > 0x20 && c != '\x7F')
            read += kd::ToLower(c);
    }
    // Backslashes read as slashes, or as escapes of style sheets.
    if (read.find('\\') != std::string::npos)
        return false;
    // An address that begins with two slashes names a host and borrows only the scheme from the
    // page.
    if (read.starts_with("//"))
        return false;
    // Holds the length of the scheme, with 0 for none. A scheme is a letter followed by letters,
    // digits, "+", "-" or "." up to a colon; if the run ends at anything else, the address is
    // relative.
    std::size_t scheme = 0;
    if (!read.empty() && HtmlTag::IsLetter(read[0])) {
        scheme = 1;
        while (scheme < read.size() &&
               (IsAsciiAlphanumeric(read[scheme]) || read[scheme] == '+' || read[scheme] == '-' || read[scheme] == '.'))
            ++scheme;
        if (scheme == read.size() || read[scheme] != ':')
            scheme = 0;
    }
    if (scheme == 0)
        return true;
    const std::string_view name = std::string_view(read).substr(0, scheme);
    const std::string_view rest = std::string_view(read).substr(scheme + 1);
    if (name == "data")
        return true;
    return name == "file" && (rest.starts_with("///") || (rest.starts_with('/') && !rest.starts_with("//")));
}

// The callback reads text by reference while Filtered builds a separate string. The assignment
// happens only after the last callback, so the positions stay valid throughout.
void HtmlRemoteContent::Remove(std::string& text)
{
    text = HtmlTag::Filtered(text, [&](const HtmlTag::Opening& tag, std::string& clean) {
        const std::size_t end = FilterTag(text, tag.name, tag.closing, tag.start, tag.nameEnd, clean);
        if (tag.closing || (tag.name != "iframe" && tag.name != "style"))
            return end;
        // What an inline frame holds is never shown; a style sheet's text
        // is cleaned as one.
        const std::size_t close = tag.lower.find("</" + tag.name, end);
        // Without a closing tag the element takes the rest of the page. Otherwise reading resumes
        // at the closing tag itself, which comes back through the filter: "</iframe>" is dropped
        // there and "</style>" is copied.
        const std::size_t stop = close == std::string::npos ? text.size() : close;
        if (tag.name == "style")
            clean += CleanStyleSheet(std::string_view(text).substr(end, stop - end));
        return stop;
    });
}
