/*
 * Turns attribute texts into numbers for the caller, whose value keeps its default when the
 * attribute is missing or empty.
 */
#include "printing/DescriptionNumbers.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlNode.h"

namespace {

double ReadLeadingReal(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(kd::kBlanks);
    if (start == std::string_view::npos)
        return 0;
    text.remove_prefix(start);
    // from_chars takes a leading minus but no plus, so the plus is dropped first: "+1.5e2x" gives
    // 150.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // from_chars leaves the value alone when no number starts the text or it is out of range, so
    // both "abc" and "1e999" give 0.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

void ReadNumberAttribute(const kd::XmlNode& element, std::string_view name, std::int32_t& value)
{
    const std::optional<std::string> text = element.Attribute(name);
    if (text && !text->empty())
        value = kd::ReadDecimal(*text);
}

void ReadRealAttribute(const kd::XmlNode& element, std::string_view name, double& value)
{
    const std::optional<std::string> text = element.Attribute(name);
    if (text && !text->empty())
        value = ReadLeadingReal(*text);
}
