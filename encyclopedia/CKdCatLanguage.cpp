/*
 * Reads a language's name and writes it as XML with the name escaped and the caller's table
 * position as Id.
 */
#include "encyclopedia/CKdCatLanguage.h"

#include "core/XmlText.h"
#include "encyclopedia/CKdStore.h"
#include "platform/text/StringOps.h"

void CKdCatLanguage::Load(CKdStore& store) { store.ReadString(name_); }

std::string CKdCatLanguage::GetXml(CKdCatalogue&, std::uint32_t position) const
{
    return kd::Format("<Language Id=\"%ld\">%s</Language>", static_cast<long>(position),
                      EscapeXmlText(name_).c_str());
}
