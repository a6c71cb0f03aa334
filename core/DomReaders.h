#pragma once
// The readers the model uses on loaded XML documents. Texts are Windows-1251;
// none of them fails: what is not there reads as an empty text.

#include <string>
#include <string_view>

#include "platform/xml/XmlDocument.h"

// The value of the node's first child (an attribute's first child is its
// text); empty for no node or no child.
std::string GetNodeText(const kd::XmlNode& node);

// GetNodeText of the first node "//parent/child" selects from the node or
// the document.
std::string SelectNodeText(const kd::XmlNode& node, std::string_view parent, std::string_view child);
std::string SelectNodeText(const kd::XmlDocument& document, std::string_view parent, std::string_view child);

// The value of the element's attribute of that name; empty when it has none.
std::string GetAttributeValue(const kd::XmlNode& element, std::string_view name);
