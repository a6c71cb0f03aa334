/*
 * Turns element lookups into XPath queries and gives an empty text for anything absent, so callers
 * need no tests of their own.
 */
#include "core/DomReaders.h"

std::string GetNodeText(const kd::XmlNode& node) { return node.FirstChildText(); }

std::string SelectNodeText(const kd::XmlNode& node, std::string_view parent, std::string_view child) {
    // In XPath a leading "//" starts at the document root, even when the node lies deeper.
    const std::string path = "//" + std::string(parent) + "/" + std::string(child);
    return GetNodeText(node.SelectSingle(path));
}

std::string SelectNodeText(const kd::XmlDocument& document, std::string_view parent, std::string_view child) {
    return SelectNodeText(document.Node(), parent, child);
}

std::string GetAttributeValue(const kd::XmlNode& element, std::string_view name) {
    return element.Attribute(name).value_or(std::string());
}
