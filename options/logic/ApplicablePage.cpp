/*
 * Applies the shown pages in order and stops at the first that refuses, returning its index; later
 * pages are not applied, and earlier ones are not undone here.
 */
#include "options/logic/ApplicablePage.h"

std::optional<std::size_t> ApplyShownPages(const std::vector<ApplicablePage*>& pages)
{
    // With pages 0 and 2 shown and page 2 refusing, page 1 is passed over and the result is 2.
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]->WasShown() && !pages[i]->Apply())
            return i;
    return std::nullopt;
}
