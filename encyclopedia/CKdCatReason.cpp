/*
 * Reads a single string and renders it, escaped, as a Reason element numbered by the caller's
 * position.
 */
#include "encyclopedia/CKdCatReason.h"

#include "core/XmlText.h"
#include "encyclopedia/CKdStore.h"
#include "platform/text/StringOps.h"

void CKdCatReason::Load(CKdStore& store) { store.ReadString(text_); }

std::string CKdCatReason::GetXml(CKdCatalogue&, std::uint32_t position) const
{
    return kd::Format("<Reason Id=\"%ld\">%s</Reason>", static_cast<long>(position), EscapeXmlText(text_).c_str());
}
