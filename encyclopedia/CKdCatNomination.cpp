/*
 * Reads a festival nomination in its stored field order and renders its name and table position;
 * the festival and the events stay out of the element.
 */
#include "encyclopedia/CKdCatNomination.h"

#include "core/XmlText.h"
#include "encyclopedia/CKdStore.h"
#include "platform/text/StringOps.h"

void CKdCatNomination::Load(CKdStore& store)
{
    store.ReadString(name_);
    store.ReadWord(festival_);
    store.ReadByte(flags_);
    events_.Load(store);
}

std::string CKdCatNomination::GetXml(CKdCatalogue&, std::uint32_t position) const
{
    return kd::Format("<Nomination Id=\"%ld\">%s</Nomination>", static_cast<long>(position),
                      EscapeXmlText(name_).c_str());
}
