/*
 * Turns the markup of a web page into one that can be shown away from its site. Rewrite takes the
 * base from the page's address and passes one text through four steps that change it in place. The
 * last three search a lower-case copy, edit both texts through Edited and form addresses with
 * Absolute. The link step has to come before the style-sheet step, which puts references without a
 * scheme into href; the link step would join those to the base.
 */
#include "loading/ReviewHtmlRewriter.h"

#include "core/HtmlScripts.h"
#include "platform/text/Cp1251.h"

namespace {

// The space at the end parts the attribute from the href it is put before.
constexpr std::string_view kTarget = "target=blank ";
constexpr std::string_view kDoubleTarget = "target=blank target=blank";
constexpr std::string_view kStyleSheet = "<link rel=\"stylesheet\"";

bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of "scheme:" at the start of the link, 0 without one.
std::size_t SchemeLength(std::string_view link)
{
    if (link.empty() || !IsLetter(link.front()))
        return 0;
    for (std::size_t i = 1; i < link.size(); ++i) {
        const char c = link[i];
        if (c == ':')
            return i + 1;
        if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return 0;
    }
    return 0;
}

// The text and its lower-case copy, changed together so that positions
// found in the copy hold in the text.
struct Edited {
    // The caller's own string: it must outlive this object and change only through Replace, or the
    // two texts drift apart.
    std::string& text;
    std::string lower;

    explicit Edited(std::string& original) : text(original), lower(kd::ToLower(original)) {}
    void Replace(std::size_t at, std::size_t count, std::string_view with)
    {
        text.replace(at, count, with);
        lower.replace(at, count, kd::ToLower(with));
    }
};

} // namespace

std::string ReviewHtmlRewriter::BaseAddress(std::string_view address)
{
    const std::size_t last = address.find_last_of("/\\");
    return std::string(last == std::string_view::npos ? address : address.substr(0, last));
}

std::string ReviewHtmlRewriter::Absolute(std::string_view link, std::string_view base)
{
    std::string address;
    if (SchemeLength(link) > 0 || base.empty()) {
        address = link;
    } else if (link.starts_with("//") || link.starts_with("\\\\")) {
        const std::size_t scheme = SchemeLength(base);
        address = std::string(base.substr(0, scheme)) + std::string(link);
    } else if (link.starts_with('/') || link.starts_with('\\')) {
        // On the page's host: the base up to the first "/" after its "//".
        const std::size_t authority = base.find("//");
        const std::size_t path = authority == std::string_view::npos ? std::string_view::npos
                                                                      : base.find('/', authority + 2);
        address = std::string(base.substr(0, path)) + std::string(link);
    } else {
        address = std::string(base) + "/" + std::string(link);
    }
    // This covers the whole address, the base included, and also links that came with a scheme.
    for (char& c : address)
        if (c == '\\')
            c = '/';
    return address;
}

void ReviewHtmlRewriter::RemoveScripts(std::string& text) { HtmlScripts::Remove(text); }

void ReviewHtmlRewriter::RewriteLinks(std::string& text, std::string_view base)
{
    Edited page(text);
    std::size_t from = 0;
    for (std::size_t at; (at = page.lower.find("href=", from)) != std::string::npos;) {
        // Two characters must follow so that the reads below stay inside the text; with fewer
        // left, no further href= can follow either.
        if (page.text.size() - (at + 5) < 2)
            break;
        page.Replace(at, 0, kTarget);
        // The insertion moved the value along: kTarget has 13 characters and "href=" 5, so the
        // value begins 18 after the place found.
        const std::size_t after = at + kTarget.size() + 5;
        std::size_t start = IsQuote(page.text[after]) ? after + 1 : after;
        std::size_t end = start;
        // White space and ">" end the value as well, because it may stand without quotes.
        while (end < page.text.size() && !IsQuote(page.text[end]) && !IsSpace(page.text[end]) && page.text[end] != '>')
            ++end;
        const std::string link = page.text.substr(start, end - start);
        // An empty link and a jump within the page ("#part") keep their value and only get the
        // target.
        if (!link.empty() && link.front() != '#') {
            const std::string address = Absolute(link, base);
            page.Replace(start, link.size(), address);
            end = start + address.size();
        }
        // Going on behind the value keeps the search from finding the href= just moved, or one
        // inside the new address.
        from = end;
    }
    // A tag that had target=blank right before its href now has it twice. Each pass removes one
    // and searches from the start again, so longer repeats shrink to one too.
    for (std::size_t at; (at = page.lower.find(kDoubleTarget)) != std::string::npos;)
        page.Replace(at, kTarget.size(), "");
}

void ReviewHtmlRewriter::RewritePictures(std::string& text, std::string_view base, const Resolve& resolve)
{
    Edited page(text);
    std::size_t from = 0;
    for (std::size_t at; (at = page.lower.find("src=", from)) != std::string::npos;) {
        from = at + 4;
        const std::size_t start = at + 5;
        if (start >= page.text.size())
            break;
        const std::size_t end = page.text.find_first_of("\"'", start);
        const std::size_t tagEnd = page.text.find('>', start);
        // The value must not be empty and a quote must close it before the next ">". The search
        // position is already past the marker, so skipping still moves on.
        if (end == std::string::npos || (tagEnd != std::string::npos && tagEnd < end) || end == start)
            continue;
        const std::string address = Absolute(std::string_view(page.text).substr(start, end - start), base);
        const std::optional<std::string> reference = resolve(address, Kind::Picture);
        // Without a reference the page keeps the link as it was written, not its absolute form.
        if (!reference) {
            from = end;
            continue;
        }
        page.Replace(start, end - start, *reference);
        from = start + reference->size();
    }
}

void ReviewHtmlRewriter::RewriteStyleSheets(std::string& text, std::string_view base, const Resolve& resolve)
{
    Edited page(text);
    std::size_t from = 0;
    for (std::size_t at; (at = page.lower.find(kStyleSheet, from)) != std::string::npos;) {
        from = at + kStyleSheet.size();
        const std::size_t tagEnd = page.text.find('>', at);
        const std::size_t href = page.lower.find("href=\"", at);
        // An href behind the tag's ">" belongs to another element.
        if (tagEnd == std::string::npos || href == std::string::npos || href > tagEnd)
            continue;
        const std::size_t start = href + 6;
        const std::size_t end = page.text.find_first_of("\"'", start);
        if (end == std::string::npos || end > tagEnd || end == start)
            continue;
        const std::string address = Absolute(std::string_view(page.text).substr(start, end - start), base);
        const std::optional<std::string> reference = resolve(address, Kind::StyleSheet);
        if (!reference)
            continue;
        page.Replace(start, end - start, *reference);
        from = start + reference->size();
    }
}

std::string ReviewHtmlRewriter::Rewrite(std::string text, std::string_view address, const Resolve& resolve)
{
    const std::string base = BaseAddress(address);
    // Scripts go first, so that addresses inside what is removed never reach resolve.
    RemoveScripts(text);
    RewriteLinks(text, base);
    RewritePictures(text, base, resolve);
    RewriteStyleSheets(text, base, resolve);
    return text;
}
