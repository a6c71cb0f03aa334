/*
 * Compares an adviser's data, prints it as two different XML elements and moves it through an
 * archive. Both elements print the id as a signed number and escape the texts; the load flag
 * appears only in the settings element.
 */
#include "core/CKdAdviser.h"

#include <utility>

#include "core/XmlText.h"
#include "platform/archive/Archive.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL(CKdAdviser, "CKdAdviser", 1)

namespace {

// Ids are printed as the signed 32-bit numbers the readers parse back.
long AsSigned(std::uint32_t id) { return static_cast<long>(static_cast<std::int32_t>(id)); }

} // namespace

CKdAdviser::CKdAdviser(std::uint32_t id, std::string name, std::string email, std::string url, std::string title,
                       std::string description)
    : id_(id), name_(std::move(name)), email_(std::move(email)), url_(std::move(url)), title_(std::move(title)),
      description_(std::move(description))
{
}

// The load flag is left out: two advisers differing only in autoLoad_ count as equal.
bool CKdAdviser::IsEqual(const CKdAdviser& other) const
{
    return id_ == other.id_ && name_ == other.name_ && email_ == other.email_ && url_ == other.url_ &&
           title_ == other.title_ && description_ == other.description_;
}

std::string CKdAdviser::GetDescriptionXml() const
{
    // An id above the signed range prints negative: 4294967295 gives Id="-1".
    return kd::Format("<Adviser Id=\"%ld\">\n  <Title>", AsSigned(id_)) + EscapeXmlText(title_) +
           "</Title>\n  <Description>" + EscapeXmlText(description_) + "</Description>\n  <Name>" +
           EscapeXmlText(name_) + "</Name>\n  <Email>" + EscapeXmlText(email_) + "</Email>\n  <Url>" +
           EscapeXmlText(url_) + "</Url>\n</Adviser>";
}

std::string CKdAdviser::GetSettingsXml() const
{
    return kd::Format("<Adviser ID=\"%ld\" AutoLoad=\"%ld\">", AsSigned(id_), static_cast<long>(autoLoad_)) +
           EscapeXmlText(title_) + "</Adviser>";
}

void CKdAdviser::Serialize(kd::Archive& archive)
{
    // autoLoad_ is not in the stream, so a newly created adviser still has its default of 1 after
    // loading. Both branches must keep the same field order.
    if (archive.IsStoring())
        archive << id_ << name_ << email_ << url_ << title_ << description_;
    else
        archive >> id_ >> name_ >> email_ >> url_ >> title_ >> description_;
}
