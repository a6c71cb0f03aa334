/*
 * Finds the order number for a new channel entry from the titles already listed, then makes room
 * for it and inserts it. Insert relies on Of being asked before any order is changed.
 */
#include "dialogs/logic/AlphabeticalChannelOrder.h"

#include <algorithm>
#include <iterator>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "platform/text/Cp1251.h"

namespace {

std::uint32_t Unsigned(std::int32_t order) { return static_cast<std::uint32_t>(order); }

} // namespace

std::uint32_t AlphabeticalChannelOrder::Of(const CKdBase& database, std::string_view title)
{
    bool any = false;
    std::uint32_t largest = 0;
    for (const auto& locale : database.Locales()) {
        // An entry with an equal title does not count, so the new entry can land before it.
        if (kd::CompareAlphabetical(locale->GetTitle(), title) >= 0)
            continue;
        largest = any ? std::max(largest, Unsigned(locale->GetOrder())) : Unsigned(locale->GetOrder());
        any = true;
    }
    return any ? largest + 1 : 0;
}

CKdLocale& AlphabeticalChannelOrder::Insert(CKdBase& database, std::unique_ptr<CKdLocale> entry)
{
    const std::uint32_t order = Of(database, entry->GetTitle());
    auto& locales = database.Locales();
    // Runs before the new entry is in the list, or that entry would be shifted too. With A, C, D
    // at orders 0, 1, 2, a new B gets order 1, C and D move to 2 and 3, and B goes in at position
    // 1.
    for (const auto& locale : locales)
        if (Unsigned(locale->GetOrder()) >= order)
            locale->SetOrder(static_cast<std::int32_t>(Unsigned(locale->GetOrder()) + 1));
    entry->SetOrder(static_cast<std::int32_t>(order));
    // Orders beyond the list's length put the entry at its end.
    const std::size_t position = std::min<std::size_t>(order, locales.size());
    const auto at = locales.insert(std::next(locales.begin(), static_cast<std::ptrdiff_t>(position)), std::move(entry));
    return **at;
}
