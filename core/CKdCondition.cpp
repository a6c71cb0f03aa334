/*
 * Keeps one expert's rule for a channel and moves it between archive, XML and memory. The archive
 * stores the expert as a number, while the XML uses its character form, which LoadXml resolves
 * through the kernel.
 */
#include "core/CKdCondition.h"

#include <cstdint>

#include "core/KernelLookup.h"
#include "core/XmlText.h"
#include "platform/archive/Archive.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL(CKdCondition, "CKdCondition", 1)

namespace {

// The decimal number at the start of the text; a text other than "0" that
// reads as 0 is refused: it is empty or does not start with a number.
bool ReadXmlNumber(const std::string& text, std::int32_t& value)
{
    // Zero alone cannot tell a real 0 from a failed read, so the text decides: "0" passes, "" and
    // "00" are refused.
    value = kd::ReadDecimal(text);
    return value != 0 || text == "0";
}

} // namespace

CKdCondition::CKdCondition(std::uint16_t channel, std::uint32_t expert, std::int32_t minutes,
                           std::int32_t blocked)
    : channel_(channel), expert_(expert), minutes_(minutes), blocked_(blocked)
{
}

void CKdCondition::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring())
        archive << channel_ << expert_ << minutes_ << blocked_;
    else
        archive >> channel_ >> expert_ >> minutes_ >> blocked_;
}

std::string CKdCondition::ExpertIdText(std::uint32_t expert)
{
    std::string text;
    // Bytes come off the low end and go in at the front. 0x41420043 yields "C", " C", "B C", then
    // "AB C"; the id 0 yields an empty text.
    for (std::uint32_t rest = expert; rest != 0; rest >>= 8) {
        const char c = static_cast<char>(rest & 0xFF);
        text.insert(text.begin(), c != '\0' ? c : ' ');
    }
    return text;
}

std::string CKdCondition::GetXml() const
{
    return kd::Format("<Condition Expert=\"%s\" Minutes=\"%ld\" Blocked=\"%ld\"/>",
                      EscapeXmlAttribute(ExpertIdText(expert_)).c_str(), static_cast<long>(minutes_),
                      static_cast<long>(blocked_));
}

// With apply, values are taken attribute by attribute, so a refusal can come after earlier ones
// were stored. Run it without apply first when the condition must stay unchanged on refusal.
// Unknown attributes are skipped.
bool CKdCondition::LoadXml(const kd::XmlNode& element, const KernelLookup& kernel, bool apply)
{
    // A condition is about one source: without it, it names none the kernel
    // knows.
    bool hasExpert = false;
    for (const kd::XmlNode& attribute : element.Attributes()) {
        const std::string name = attribute.Name();
        const std::string text = attribute.Value();
        if (name == "Expert") {
            hasExpert = true;
            std::uint32_t expert = 0;
            if (!kernel.FindExpertByText(text, false, expert))
                return false;
            if (apply)
                expert_ = expert;
        } else if (name == "Minutes") {
            std::int32_t minutes = 0;
            if (!ReadXmlNumber(text, minutes))
                return false;
            if (apply)
                minutes_ = minutes;
        } else if (name == "Blocked") {
            // Blocked never refuses the element: any text but exactly "0", even an empty one,
            // blocks.
            if (apply)
                blocked_ = text != "0" ? 1 : 0;
        }
    }
    return hasExpert;
}
