/*
 * Writes one advice as an XML element and moves it through an archive; the adviser is held by id
 * only, so his description is looked up in the kernel at each XML call.
 */
#include "core/CKdAdvice.h"

#include <utility>

#include "core/CKdMovie.h"
#include "core/KernelLookup.h"
#include "core/RecordText.h"
#include "core/XmlText.h"
#include "platform/archive/Archive.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL(CKdAdvice, "CKdAdvice", 1)

CKdAdvice::CKdAdvice(CKdMovie* film, std::uint32_t adviserId, std::uint8_t rating, std::string body)
    : film_(film), adviserId_(adviserId), rating_(rating), body_(std::move(body))
{
}

std::string CKdAdvice::GetXml(const KernelLookup& kernel) const
{
    std::string adviser;
    // When the kernel does not find the id, adviser stays empty and the element closes right after
    // its Body.
    std::string description;
    if (kernel.FindAdviserDescriptionXml(adviserId_, description))
        adviser = IndentXml(description, 2) + "\n";
    return kd::Format("<Advice Rating=\"%ld\">\n  <Body>", static_cast<long>(rating_)) +
           EscapeXmlText(FlattenLines(body_, true)) + "</Body>\n" + adviser + "</Advice>";
}

void CKdAdvice::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring())
        archive << film_ << adviserId_ << rating_ << body_;
    else
        archive >> film_ >> adviserId_ >> rating_ >> body_;
}
