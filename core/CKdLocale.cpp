/*
 * Keeps one channel's entry: its title, order, minutes, subscription flag and the conditions it
 * owns. The entry travels in two forms, the binary archive through Serialize and XML through
 * GetXml and LoadXml, and both loading paths refuse a channel id outside the channel tables.
 * LoadXml with apply false runs the same checks but leaves the entry untouched, so a caller can
 * learn of a refusal before anything is overwritten. MayComeFrom combines the entry's conditions
 * with the kernel's channel data to decide whether an expert may supply the channel.
 */
#include "core/CKdLocale.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/KernelLookup.h"
#include "core/XmlText.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveException.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL(CKdLocale, "CKdLocale", 1)

namespace {

// The decimal number at the start of the text; a text other than "0" that
// reads as 0 is refused: it is empty or does not start with a number.
bool ReadXmlNumber(const std::string& text, std::int32_t& value)
{
    // The output is written even when the text is refused, so callers read into a local and copy
    // it only after success.
    value = kd::ReadDecimal(text);
    return value != 0 || text == "0";
}

} // namespace

CKdLocale::CKdLocale(std::uint16_t channel, std::string title, std::int32_t minutes, bool subscribed,
                     std::int32_t order)
    : channel_(channel), title_(std::move(title)), flags_(subscribed ? kSubscribed : 0),
      minutes_(minutes), order_(order)
{
}

void CKdLocale::Serialize(kd::Archive& archive)
{
    // Both branches must keep the same field order, since the values are read back by position.
    if (archive.IsStoring()) {
        archive << channel_ << std::string_view(title_) << minutes_ << order_ << flags_;
        archive.SerializeOwned(conditions_);
        return;
    }
    archive >> channel_ >> title_ >> minutes_ >> order_ >> flags_;
    // The database indexes fixed tables by channel id.
    if (channel_ >= kChannelSlots)
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic,
                                   "channel id " + std::to_string(channel_) + " out of range");
    // Storing writes the flags whole, so this bit can be in the archive; a loaded entry starts
    // without it.
    flags_ &= static_cast<std::uint8_t>(~kChildSubscribed);
    archive.SerializeOwned(conditions_);
    // GetXml and MayComeFrom dereference each condition without a test, so a null one must not get
    // past loading.
    if (std::find(conditions_.begin(), conditions_.end(), nullptr) != conditions_.end())
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, "null channel condition");
}

std::string CKdLocale::GetXml() const
{
    // Subscribed is written as the masked bit, not as a strict 0 or 1; LoadXml takes any text but
    // "0" as set.
    std::string xml = kd::Format("<Channel ID=\"%ld\" Title=\"%s\" Subscribed=\"%ld\" Order=\"%ld\" Minutes=\"%ld\"",
                                 static_cast<long>(channel_), EscapeXmlAttribute(title_).c_str(),
                                 static_cast<long>(flags_ & kSubscribed), static_cast<long>(order_),
                                 static_cast<long>(minutes_));
    if (conditions_.empty())
        return xml + "/>";
    xml += ">\n";
    for (const auto& condition : conditions_)
        xml += "  " + condition->GetXml() + "\n";
    return xml + "</Channel>";
}

bool CKdLocale::LoadXml(const kd::XmlNode& element, const KernelLookup& kernel, bool apply)
{
    // The element's conditions replace the old ones, whereas a title, order, minutes or
    // subscription it does not mention keeps its present value.
    if (apply)
        conditions_.clear();
    // An entry without its channel would stand for channel 0, which no
    // kernel knows: the export would write an id its import refuses.
    bool hasId = false;
    for (const kd::XmlNode& attribute : element.Attributes()) {
        const std::string name = attribute.Name();
        const std::string text = attribute.Value();
        if (name == "ID") {
            hasId = true;
            std::int32_t id = 0;
            // An id beyond the channel tables is refused before it is cut to
            // 16 bits, so 65536 + n cannot pass as channel n.
            if (!ReadXmlNumber(text, id) || id < 0 || static_cast<std::uint32_t>(id) >= kChannelSlots)
                return false;
            if (!kernel.KnowsChannel(static_cast<std::uint16_t>(id)))
                return false;
            if (apply)
                channel_ = static_cast<std::uint16_t>(id);
        } else if (name == "Title") {
            if (apply)
                title_ = text;
        } else if (name == "Subscribed") {
            if (apply) {
                if (text != "0")
                    flags_ |= kSubscribed;
                else
                    flags_ &= static_cast<std::uint8_t>(~kSubscribed);
            }
        } else if (name == "Order" || name == "Minutes") {
            std::int32_t value = 0;
            if (!ReadXmlNumber(text, value))
                return false;
            if (apply)
                (name == "Order" ? order_ : minutes_) = value;
        }
    }
    if (!hasId)
        return false;
    // Children come after the attributes because each condition is given channel_, which must
    // already hold the new id. They are parsed in a checking pass too, so a bad condition refuses
    // the whole entry, and are then dropped.
    for (const kd::XmlNode& child : element.ChildElements("Condition")) {
        auto condition = std::make_unique<CKdCondition>();
        if (!condition->LoadXml(child, kernel, apply))
            return false;
        if (apply) {
            condition->SetChannel(channel_);
            conditions_.push_back(std::move(condition));
        }
    }
    return true;
}

bool CKdLocale::MayComeFrom(const CKdExpert& expert, const CKdKernel& kernel) const
{
    const CKdChannel* channel = kernel.FindChannel(channel_, true);
    if (channel == nullptr || channel->GetAvailable() == 0)
        return false;
    const std::uint32_t id = expert.GetId();
    // One blocking condition for this expert is enough, whatever its other conditions say; those
    // naming other experts have no effect. With no conditions the answer rests on ServesChannel
    // alone.
    if (std::any_of(conditions_.begin(), conditions_.end(), [id](const auto& condition) {
            return condition->GetExpert() == id && condition->GetBlocked() != 0;
        }))
        return false;
    return expert.ServesChannel(channel_);
}
