/*
 * Reads a company's name and country code and writes them as XML.
 */
#include "encyclopedia/CKdCatCompany.h"

#include "core/CountryTable.h"
#include "core/XmlText.h"
#include "encyclopedia/CKdStore.h"
#include "platform/text/StringOps.h"

void CKdCatCompany::Load(CKdStore& store)
{
    store.ReadString(name_);
    store.ReadByte(country_);
}

std::string CKdCatCompany::GetXml(CKdCatalogue&, std::uint32_t position) const
{
    // The file stores only the country code; the name shown in State comes from CountryName, and
    // the code itself becomes its Id.
    return kd::Format("<Company Id=\"%ld\" Title=\"%s\">\n  <State Id=\"%ld\">%s</State>\n</Company>\n",
                      static_cast<long>(position), EscapeXmlAttribute(name_).c_str(), static_cast<long>(country_),
                      EscapeXmlText(CountryName(country_)).c_str());
}
