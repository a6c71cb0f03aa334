/*
 * Reads the three stored bytes in file order and formats them as text.
 */
#include "encyclopedia/CatalogueDate.h"

#include "encyclopedia/CKdStore.h"
#include "encyclopedia/CatalogueFlags.h"
#include "platform/text/StringOps.h"

void CatalogueDate::Load(CKdStore& store)
{
    store.ReadByte(year);
    store.ReadByte(month);
    store.ReadByte(day);
}

std::string CatalogueDate::Text() const
{
    // Year byte 95 prints as 1895, and 0 would print as 1800.
    return kd::Format("%04ld-%02ld-%02ld", static_cast<long>(year + kYearBase), static_cast<long>(month),
                      static_cast<long>(day));
}
