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

std::optional<std::string> AttributeUtf8(xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string ElementText(xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    if (content == nullptr)
        return {};
    std::string text = kd::Utf8ToCp1251(reinterpret_cast<const char*>(content));
    xmlFree(content);
    kd::Trim(text);
    return text;
}
