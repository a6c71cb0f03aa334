/*
 * Finds the order number for a new entry by comparing titles, makes room for that number and
 * inserts the entry. Insert takes ownership and returns a plain pointer to the entry, which the
 * list owns from then on.
 */
#include "dialogs/logic/LocaleOrder.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "platform/text/Cp1251.h"

std::int32_t LocaleOrder::AlphabeticalOrder(const CKdBase& database, const std::string& title)
{
    bool found = false;
    std::uint32_t largest = 0;
    for (const auto& locale : database.Locales()) {
        if (kd::CompareNoCase(locale->GetTitle(), title) >= 0)
            continue;
        // Orders compare unsigned, as stored.
        const auto order = static_cast<std::uint32_t>(locale->GetOrder());
        // The largest order decides, not the nearest title: with A at 5 and B at 2, a new C gets
        // 6.
        if (!found || order > largest)
            largest = order;
        found = true;
    }
    return found ? static_cast<std::int32_t>(largest + 1) : 0;
}

CKdLocale* LocaleOrder::Insert(CKdBase& database, std::unique_ptr<CKdLocale> locale)
{
    const std::int32_t order = AlphabeticalOrder(database, locale->GetTitle());
    auto& locales = database.Locales();
    // Runs before the new entry joins the list, so its own order is not moved up.
    for (const auto& other : locales)
        if (static_cast<std::uint32_t>(other->GetOrder()) >= static_cast<std::uint32_t>(order))
            other->SetOrder(other->GetOrder() + 1);
    locale->SetOrder(order);
    // Orders may have gaps, hence the cap: order 6 in a list of three goes in at index 3, the end.
    const std::size_t position = std::min<std::size_t>(static_cast<std::uint32_t>(order), locales.size());
    CKdLocale* inserted = locale.get();
    locales.insert(locales.begin() + static_cast<std::ptrdiff_t>(position), std::move(locale));
    return inserted;
}
