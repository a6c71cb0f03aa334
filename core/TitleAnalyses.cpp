/*
 * Caches successful parses by title text; a title that fails returns null and is parsed again next
 * time.
 */
#include "core/TitleAnalyses.h"

#include <utility>

const ParsedTitle* TitleAnalyses::Of(const std::string& title)
{
    if (const auto found = parsed_.find(title); found != parsed_.end())
        return &found->second;
    ParsedTitle parsed;
    if (!ParseProgrammeTitle(title, parsed))
        return nullptr;
    return &parsed_.emplace(title, std::move(parsed)).first->second;
}
