#include "XmlElements.h"

#include <cstring>

#include <libxml/tree.h>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

bool IsElementNamed(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::vector<xmlNode*> ChildElements(xmlNode* node, const char* name)
{
    std::vector<xmlNode*> found;
    for (xmlNode* child = node != nullptr ? node->children : nullptr; child != nullptr; child = child->next)
        if (IsElementNamed(child, name))
            found.push_back(child);
    return found;
}

xmlNode* ChildElement(xmlNode* node, const char* name)
{
    for (xmlNode* child = node != nullptr ? node->children : nullptr; child != nullptr; child = child->next)
        if (IsElementNamed(child, name))
            return child;
    return nullptr;
}

namespace {

// The text of children that are one text node, as libxml2 holds it; null
// for any others, whose text libxml2 puts together.
const char* SoleText(const xmlNode* first, const xmlNode* last)
{
    if (first == nullptr || first != last || first->type != XML_TEXT_NODE || first->content == nullptr)
        return nullptr;
    return reinterpret_cast<const char*>(first->content);
}

} // namespace

std::optional<std::string> AttributeUtf8(xmlNode* node, const char* name)
{
    // An attribute of no namespace that stands as one text is read where it
    // is, without the copy libxml2 makes of it.
    for (const xmlAttr* attribute = node != nullptr ? node->properties : nullptr; attribute != nullptr;
         attribute = attribute->next) {
        if (attribute->ns != nullptr || std::strcmp(reinterpret_cast<const char*>(attribute->name), name) != 0)
            continue;
        if (const char* text = SoleText(attribute->children, attribute->last))
            return std::string(text);
        break;
    }
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string ElementText(xmlNode* node)
{
    // A lone text is read where it stands; libxml2 puts any other together.
    const char* sole = node != nullptr ? SoleText(node->children, node->last) : nullptr;
    xmlChar* content = sole == nullptr ? xmlNodeGetContent(node) : nullptr;
    const char* utf8 = sole != nullptr ? sole : reinterpret_cast<const char*>(content);
    if (utf8 == nullptr)
        return {};
    std::string text = kd::Utf8ToCp1251(utf8);
    if (content != nullptr)
        xmlFree(content);
    kd::Trim(text);
    return text;
}
