#pragma once
// One transformation of an XML text by an XSL text, both Windows-1251 model
// texts (see XslStyleSheet for the rules and the output).

#include <string_view>

#include "platform/xml/XslStyleSheet.h"

namespace kd {

XslResult TransformXmlText(std::string_view xmlText, std::string_view xslText);

} // namespace kd
