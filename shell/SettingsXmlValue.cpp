/*
 * Turns attribute text into values and walks an element's attributes, stopping at the first one
 * the visitor refuses.
 */
#include "shell/SettingsXmlValue.h"

#include "core/DomReaders.h"
#include "platform/text/DecimalText.h"

std::optional<std::int32_t> SettingsXmlValue::Number(std::string_view text)
{
    const std::int32_t value = kd::ReadDecimal(text);
    // A result of 0 is not proof of a written zero, so only the exact text "0" passes; "00" is
    // refused.
    if (value == 0 && text != "0")
        return std::nullopt;
    return value;
}

bool SettingsXmlValue::ForEachAttribute(const kd::XmlNode& element, const AttributeVisitor& visit)
{
    const std::vector<kd::XmlNode> attributes = element.Attributes();
    if (attributes.empty())
        return false;
    for (const kd::XmlNode& attribute : attributes) {
        if (!visit(attribute.Name(), GetNodeText(attribute)))
            return false;
    }
    return true;
}
