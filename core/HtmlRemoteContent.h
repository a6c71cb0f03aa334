#pragma once
// What an HTML page taken from a web site would fetch or go to by itself
// when shown: refreshes, frames, objects and embedded pieces, a base
// address, and every address of a picture, style sheet, font or medium that
// is not on this machine, in attributes and in style sheets. A page shown
// away from its site (a stored review, the notes on a new version) loses
// them, so that showing it tells nobody anything; its links stay for the
// user to click. Texts are Windows-1251.

#include <string>
#include <string_view>

class HtmlRemoteContent {
public:
    // Whether the address, as written in a page (character references,
    // blanks and control characters as a browser reads them), names a file
    // of this machine: a relative address, a path, a "file:" address
    // without a host or inline "data:". Anything a browser could read
    // otherwise is not.
    static bool IsLocal(std::string_view address);

    // Removes refreshes, frames, objects, embedded pieces and base
    // addresses, and style-sheet links that are not local; empties the other
    // addresses that are not local (pictures, backgrounds, media, the
    // "url()" and "@import" of style sheets). The rest stays as it stood.
    static void Remove(std::string& text);
};
