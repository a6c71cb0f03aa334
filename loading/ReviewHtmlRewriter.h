#pragma once
// The rewriting of a review page before it becomes a file of the database
// (it is shown in the dossier pane later, away from its site): scripts go,
// links become absolute and open in a new window, and the addresses of
// pictures and style sheets are replaced by references to the files the
// page keeps ("\a001.gif": a byte 7, the file's number, its type). Markers
// are found in any letter case. Texts are Windows-1251.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ReviewHtmlRewriter {
public:
    enum class Kind { Picture, StyleSheet };
    // The reference that replaces the absolute address, or nothing to leave
    // the link as it is.
    using Resolve = std::function<std::optional<std::string>(const std::string& address, Kind kind)>;

    // The page address up to its last "/" or backslash, or the whole address
    // when it has neither.
    static std::string BaseAddress(std::string_view address);
    // A link of the page as an absolute address: one with a scheme as it
    // is, "/x" on the page's host, "//x" with the page's scheme, anything
    // else below the base; backslashes become "/". Without a base the link
    // stays relative.
    static std::string Absolute(std::string_view link, std::string_view base);

    // Removes script elements, event-handler attributes and script
    // addresses.
    static void RemoveScripts(std::string& text);
    // Every href opens in a new window ("target=blank href=") at its
    // absolute address.
    static void RewriteLinks(std::string& text, std::string_view base);
    // The src of pictures, and the href of style-sheet links; the others
    // stay.
    static void RewritePictures(std::string& text, std::string_view base, const Resolve& resolve);
    static void RewriteStyleSheets(std::string& text, std::string_view base, const Resolve& resolve);

    // All of it, in this order: scripts, links, pictures, style sheets.
    static std::string Rewrite(std::string text, std::string_view address, const Resolve& resolve);
};
