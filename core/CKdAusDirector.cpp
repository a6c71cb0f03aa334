/*
 * Keeps a director's name together with the person keys made from it, and gives the name back as
 * stored, turned round or as XML. Construction, loading and reading a node all go through SetName,
 * which keeps the keys in step with the name.
 */
#include "core/CKdAusDirector.h"

#include "core/DomReaders.h"
#include "core/PersonMatching.h"
#include "core/XmlText.h"
#include "platform/archive/Archive.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL(CKdAusDirector, "CKdAusDirector", 1)

CKdAusDirector::CKdAusDirector(const std::string& name) { CKdAusDirector::SetName(name); }

void CKdAusDirector::Clear() { keys_.clear(); }

void CKdAusDirector::SetName(const std::string& name)
{
    Clear();
    name_ = name;
    MakePersonKeys(name_, keys_);
}

bool CKdAusDirector::IsEnabled() const { return true; }

std::string CKdAusDirector::Reordered(bool leadingComma) const
{
    const int comma = kd::Find(name_, ',');
    // Find gives a negative position for no comma; position 0 is a comma in front, where only the
    // display name is turned.
    if (comma < 0 || (comma == 0 && !leadingComma))
        return name_;
    // For "Surname, Name" the comma is at 7: the rest " Name" is trimmed to "Name", and the result
    // is "Name Surname".
    std::string given = kd::Mid(name_, comma + 1);
    kd::TrimLeft(given);
    std::string surname = kd::Left(name_, comma);
    kd::TrimRight(surname);
    return given + " " + surname;
}

std::string CKdAusDirector::GetName(bool naturalOrder) const
{
    return naturalOrder ? Reordered(false) : name_;
}

std::string CKdAusDirector::GetDisplayName(bool naturalOrder) const
{
    return naturalOrder ? Reordered(true) : name_;
}

std::string CKdAusDirector::GetXml() const { return "<Director>" + EscapeXmlText(name_) + "</Director>"; }

bool CKdAusDirector::SetFromNode(const kd::XmlNode& node)
{
    SetName(GetNodeText(node));
    return true;
}

void CKdAusDirector::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << std::string_view(name_);
        return;
    }
    Clear();
    std::string name;
    archive >> name;
    SetName(name);
}
