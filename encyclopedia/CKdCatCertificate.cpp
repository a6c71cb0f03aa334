/*
 * Reads an age limit and its text from the store, in that order, and writes them as one XML
 * element with the text escaped.
 */
#include "encyclopedia/CKdCatCertificate.h"

#include "core/XmlText.h"
#include "encyclopedia/CKdStore.h"
#include "platform/text/StringOps.h"

void CKdCatCertificate::Load(CKdStore& store)
{
    store.ReadDWord(minimumAge_);
    store.ReadString(text_);
}

std::string CKdCatCertificate::GetXml(CKdCatalogue&, std::uint32_t position) const
{
    return kd::Format("<Certificate Id=\"%ld\" MinAge=\"%ld\">%s</Certificate>", static_cast<long>(position),
                      static_cast<long>(minimumAge_), EscapeXmlText(text_).c_str());
}
