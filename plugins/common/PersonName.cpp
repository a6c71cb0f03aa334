/*
 * Turns names into "Last, First" form, alone or gathered from the texts between a page part's tags
 * into a TAB-joined list.
 */
#include "plugins/common/PersonName.h"

#include "platform/text/StringOps.h"
#include "plugins/common/PageText.h"

namespace kd::plugin {

std::string InvertPersonName(std::string_view name)
{
    // The last blank divides the name: "John Ronald Smith" gives "Smith, John Ronald". The name
    // should come trimmed, since a blank at its end would leave nothing before the comma.
    const std::size_t blank = name.rfind(' ');
    if (blank == std::string_view::npos)
        return std::string(name);
    std::string inverted(name.substr(blank + 1));
    TrimLeft(inverted);
    if (blank >= 2) {
        std::string first(name.substr(0, blank));
        TrimRight(first);
        inverted += ", " + first;
    }
    return inverted;
}

std::string InvertedNamesOfTexts(std::string_view part)
{
    std::string names;
    ForEachTagText(part, [&](std::string_view text) {
        const std::string clean = CleanText(text);
        if (!clean.empty() && clean != ",")
            AppendListItem(names, InvertPersonName(clean));
    });
    return names;
}

} // namespace kd::plugin
