/*
 * Parses the document first and the style sheet second; the first one that fails to load ends the
 * call with its error.
 */
#include "platform/xml/TransformXmlText.h"

namespace kd {

XslResult TransformXmlText(std::string_view xmlText, std::string_view xslText) {
    XmlDocument input;
    if (!input.LoadText(xmlText))
        return {std::nullopt, input.Error()};
    XslStyleSheet sheet;
    if (!sheet.LoadText(xslText))
        return {std::nullopt, sheet.Error()};
    return sheet.Transform(input);
}

} // namespace kd
