#pragma once
// One tag of an HTML text read as browsers read it, for the filters that
// rewrite pages taken from web sites: where its name runs to, its
// attributes with their positions, and where it ends. Texts are
// Windows-1251; names are compared in ASCII letter case. The review
// plug-ins compile this unit too: it depends on nothing but platform/text.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct HtmlTag {
    // A stretch of the tag after its name: an attribute with the blanks
    // before it, or blanks, a "/" or the closing ">".
    struct Piece {
        std::size_t start = 0;
        std::size_t end = 0;
        bool attribute = false;
        std::size_t nameStart = 0;
        std::string name; // lower case
        // Where the value begins (at its quote when quoted); npos for none.
        std::size_t valueStart = std::string_view::npos;
    };

    // Where the tag's name ends for a browser: at a blank, "/" or ">".
    std::size_t nameRunEnd = 0;
    std::vector<Piece> pieces;
    // After its ">", or the end of the text.
    std::size_t end = 0;

    // Reads the tag whose name (letters, digits, "-", "_", ":") ends at
    // nameEnd. An attribute name ends at a blank, "/", ">" or "=" (and may
    // begin with "="); a quote opens a value only right after the "="
    // (blanks between), elsewhere it is a plain character.
    static HtmlTag Read(std::string_view text, std::size_t nameEnd);
    // The value as written, without its quotes.
    static std::string_view Value(std::string_view text, const Piece& piece);

    // Where a comment that opens at "<!--" ends as browsers read it:
    // "<!-->" and "<!--->" are whole comments, others end at "-->" or "--!>".
    static std::size_t CommentEnd(std::string_view lower, std::size_t open);

    // Where a tag opens: its name in lower case, whether it closes an
    // element, where its "<" stands and where its name ends.
    struct Opening {
        std::string name;
        bool closing = false;
        std::size_t start = 0;
        std::size_t nameEnd = 0;
        std::string_view lower; // the whole text in lower case
    };
    // Writes what stays of the tag into clean and returns where the text
    // goes on (after the tag, or after an element it takes whole).
    using Filter = std::function<std::size_t(const Opening& tag, std::string& clean)>;
    // The text with each tag through the filter; the rest (text, comments,
    // a "<" that opens no tag) stays as it stood. Where the filter left a
    // tag out, a "<" or "</" before it is escaped, so that it opens no tag
    // with what follows.
    static std::string Filtered(std::string_view text, const Filter& filter);

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
    static bool IsQuote(char c) { return c == '"' || c == '\''; }
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsNameChar(char c)
    {
        return IsLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':';
    }
};
