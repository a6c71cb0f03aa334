#pragma once
// Numbers in the attributes of template descriptions, read as the C
// library reads them: leading blanks, then the leading number of the text.

#include <cstdint>
#include <string_view>

namespace kd {
class XmlNode;
}

// The attribute's leading decimal number into value when the attribute is
// there and not empty; value stays otherwise.
void ReadNumberAttribute(const kd::XmlNode& element, std::string_view name, std::int32_t& value);
// A real number in the C locale (a decimal point, an exponent), 0 without
// one.
void ReadRealAttribute(const kd::XmlNode& element, std::string_view name, double& value);
