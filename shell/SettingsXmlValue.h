#pragma once
// How the readers of the settings file take attribute values. An attribute's
// value is the text of its first child node; a flag is on for every text but
// "0"; a number is decimal (leading blanks and a sign allowed, trailing text
// ignored) and a number that reads as 0 must be the text "0" itself.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlNode.h"

class SettingsXmlValue {
public:
    static bool Flag(std::string_view text) { return text != "0"; }
    // nullopt when refused.
    static std::optional<std::int32_t> Number(std::string_view text);

    // Hands the name and text of each attribute to the visitor in document
    // order. False when the element has no attribute at all or the visitor
    // refused one.
    using AttributeVisitor = std::function<bool(const std::string& name, const std::string& text)>;
    static bool ForEachAttribute(const kd::XmlNode& element, const AttributeVisitor& visit);
};
