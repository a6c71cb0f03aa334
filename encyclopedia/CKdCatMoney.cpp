/*
 * Reads a sum as a 32-bit amount followed by a one-byte currency position, and renders it as a
 * Money element that looks the currency's name up in the catalogue's index tables.
 */
#include "encyclopedia/CKdCatMoney.h"

#include "core/XmlText.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CKdStore.h"
#include "platform/text/StringOps.h"

void CKdCatMoney::Load(CKdStore& store)
{
    store.ReadDWord(value_);
    store.ReadByte(currency_);
}

std::string CKdCatMoney::GetXml(CKdCatalogue& catalogue) const
{
    // The name stays empty for currency 0 or a position the table lacks; the element is written
    // either way.
    std::string name;
    if (currency_ != 0)
        if (const auto* currency = catalogue.Indexes().Currencies().Get(currency_))
            name = currency->Name();
    return kd::Format("<Money Value=\"%ld\" CurrencyID=\"%ld\">%s</Money>", static_cast<long>(value_),
                      static_cast<long>(currency_), EscapeXmlText(name).c_str());
}
