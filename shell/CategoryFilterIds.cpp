/*
 * Gathers the offered category ids from filters that restrict by category alone; filters naming 2
 * and 5, then 10 and 2, give 2, 10.
 */
#include "shell/CategoryFilterIds.h"

#include <algorithm>

#include "views/logic/CKdFilter.h"

std::vector<std::uint8_t> CategoryFilterIds(const std::vector<CKdFilter>& filters)
{
    std::vector<std::uint8_t> categories;
    for (const CKdFilter& filter : filters) {
        if (!filter.RestrictsOnlyByCategory())
            continue;
        for (const std::uint8_t id : filter.Categories()) {
            const bool offered = id == 1 || id == 2 || id == 3 || id == 10;
            // A linear search suffices, as the result holds four ids at most.
            if (offered && std::find(categories.begin(), categories.end(), id) == categories.end())
                categories.push_back(id);
        }
    }
    return categories;
}
