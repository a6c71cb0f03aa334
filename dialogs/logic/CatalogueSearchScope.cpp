/*
 * Maps a view mode to a position in a fixed list of three scopes, so the numbers in EntryFor must
 * follow the order of Entries.
 */
#include "dialogs/logic/CatalogueSearchScope.h"

#include "dialogs/DialogTexts.h"

const std::array<CatalogueSearchScope::Entry, 3>& CatalogueSearchScope::Entries()
{
    static const std::array<Entry, 3> entries {{
        {dialog_texts::kFilmsScope, 2},
        {dialog_texts::kPersonsScope, 1},
        {dialog_texts::kCompaniesScope, 3},
    }};
    return entries;
}

std::optional<std::size_t> CatalogueSearchScope::EntryFor(int viewMode)
{
    switch (viewMode) {
    case 0:
    case 2:
    case 4: return 0;
    case 1: return 1;
    case 3: return 2;
    default: return std::nullopt;
    }
}
