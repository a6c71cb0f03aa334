/*
 * Brings film titles to one comparison form and compares them in it. TitlesMatch normalises only
 * the candidate, so the query must have been through NormalizeEnglishTitle with blanks dropped.
 */
#include "plugins/common/EnglishTitle.h"

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace kd::plugin {

std::string NormalizeEnglishTitle(std::string_view title, bool dropBlanks)
{
    std::string text(title.substr(0, title.find('(')));
    Trim(text);
    MakeLower(text);
    // Commas survive this step because the article search below needs them.
    std::erase_if(text, [](char c) {
        return std::string_view("\"`'~!@#$%^&*()_+-=:;\\/?.<>|").find(c) != std::string_view::npos;
    });
    // "Matrix, The (1999)" is "matrix, the" by now and becomes "the matrix", or "thematrix"
    // without blanks.
    for (const std::string_view article : {"a", "l'", "la", "the", "der", "das", "le"}) {
        const std::string tail = ", " + std::string(article);
        if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) {
            text = Format("%s %s", std::string(article).c_str(), text.substr(0, text.size() - tail.size()).c_str());
            TrimRight(text);
        }
    }
    Remove(text, ',');
    if (dropBlanks)
        Remove(text, ' ');
    return text;
}

bool TitlesMatch(std::string_view candidate, std::string_view query)
{
    // Lower case first, so that ", OR" splits the title as well.
    const std::string lower = ToLower(candidate);
    for (const std::string_view separator : {", or", ",or"}) {
        const std::size_t at = lower.find(separator);
        if (at != std::string::npos)
            return NormalizeEnglishTitle(std::string_view(lower).substr(0, at), true) == query
                   || NormalizeEnglishTitle(std::string_view(lower).substr(at + separator.size()), true) == query;
    }
    return NormalizeEnglishTitle(lower, true) == query;
}

} // namespace kd::plugin
