/*
 * Reads a festival record and writes its titles and placement as XML.
 */
#include "encyclopedia/CKdCatFestival.h"

#include "core/XmlText.h"
#include "encyclopedia/CKdStore.h"
#include "platform/text/StringOps.h"

void CKdCatFestival::Load(CKdStore& store)
{
    // The reads follow the record's field order. The two spare texts must be read too, or the
    // group byte and the four lists would start at the wrong place.
    store.ReadWord(id_);
    store.ReadString(shortTitle_);
    store.ReadString(fullTitle_);
    store.ReadString(placement_);
    store.ReadString(spare1_);
    store.ReadString(spare2_);
    store.ReadByte(group_);
    nominations_.Load(store);
    directors_.Load(store);
    winners_.Load(store);
    nominees_.Load(store);
}

std::string CKdCatFestival::GetXml(CKdCatalogue&) const
{
    // The Id is the record's own, not a table position.
    return kd::Format("<Festival Id=\"%ld\" Placement=\"%s\">\n  <ShortTitle>%s</ShortTitle>\n"
                      "  <FullTitle>%s</FullTitle>\n</Festival>",
                      static_cast<long>(id_), EscapeXmlAttribute(placement_).c_str(),
                      EscapeXmlText(shortTitle_).c_str(), EscapeXmlText(fullTitle_).c_str());
}
