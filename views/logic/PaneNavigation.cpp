/*
 * Settles each navigation by comparing address text; a request for a new window skips both loading
 * cases.
 */
#include "views/logic/PaneNavigation.h"

#include <string>

#include "platform/text/Cp1251.h"

PaneNavigation::Step PaneNavigation::Of(std::string_view url, std::string_view written, std::string_view shown,
                                        bool byUser, bool newWindow)
{
    if (!newWindow) {
        if (!written.empty() && url == written)
            return Step::Load;
        // With "a.htm" shown, "a.htm#top" loads but "a.html" does not; the size test keeps the
        // index in range.
        if (!shown.empty() && url.size() > shown.size() && url.starts_with(shown) && url[shown.size()] == '#')
            return Step::Load;
    }
    return byUser && IsWebAddress(url) ? Step::OpenOutside : Step::Stay;
}

bool PaneNavigation::IsWebAddress(std::string_view url)
{
    const std::string lower = kd::ToLower(url.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}
