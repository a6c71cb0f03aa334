/*
 * Loads a keyword with its topic group and writes it as XML along with its current auto-selection
 * mark.
 */
#include "encyclopedia/CKdCatKeyword.h"

#include "core/XmlText.h"
#include "encyclopedia/CKdStore.h"
#include "platform/text/StringOps.h"

void CKdCatKeyword::Load(CKdStore& store)
{
    store.ReadString(name_);
    store.ReadString(group_);
    // The mark is not part of the record, so a loaded keyword starts unmarked.
    SetAutoselect(0);
}

// An atomic cannot be moved, so its value is read and stored in the new object.
CKdCatKeyword::CKdCatKeyword(CKdCatKeyword&& other) noexcept
    : CKdObject(std::move(other)), name_(std::move(other.name_)), group_(std::move(other.group_)),
      autoselect_(other.Autoselect())
{
}

CKdCatKeyword& CKdCatKeyword::operator=(CKdCatKeyword&& other) noexcept
{
    name_ = std::move(other.name_);
    group_ = std::move(other.group_);
    SetAutoselect(other.Autoselect());
    return *this;
}

std::string CKdCatKeyword::GetXml(CKdCatalogue&, std::uint32_t position) const
{
    // Any mark other than 0 is written as 1.
    return kd::Format("<Keyword Id=\"%ld\" Autoselect=\"%ld\">%s</Keyword>", static_cast<long>(position),
                      Autoselect() ? 1L : 0L, EscapeXmlText(name_).c_str());
}
