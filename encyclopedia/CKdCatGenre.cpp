/*
 * Reads a genre's id and name and writes them as XML, with the stored id rather than the table
 * position as Id.
 */
#include "encyclopedia/CKdCatGenre.h"

#include "core/XmlText.h"
#include "encyclopedia/CKdStore.h"
#include "platform/text/StringOps.h"

void CKdCatGenre::Load(CKdStore& store)
{
    store.ReadByte(id_);
    store.ReadString(name_);
}

std::string CKdCatGenre::GetXml() const
{
    return kd::Format("<Genre Id=\"%ld\">%s</Genre>", static_cast<long>(id_), EscapeXmlText(name_).c_str());
}
