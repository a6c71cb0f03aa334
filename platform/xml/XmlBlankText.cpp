/*
 * Walks an element's subtree depth first and frees the blank text nodes in it. Each element
 * decides by its own xml:space or, without one, by what its parent decided.
 */
#include "platform/xml/XmlBlankText.h"

#include <cstring>

#include <libxml/tree.h>

#include "platform/xml/XmlPointers.h"

namespace kd::xml {

namespace {

// A text node of white space only (an empty one too).
bool IsBlankText(const xmlNode* node) {
    // A CDATA section has another node type, so it stays even when it holds only white space.
    if (node->type != XML_TEXT_NODE || node->content == nullptr)
        return false;
    const char* const text = reinterpret_cast<const char*>(node->content);
    return std::strspn(text, " \t\r\n") == std::strlen(text);
}

} // namespace

bool PreservesSpace(const xmlNode* element, bool inherited) {
    const XmlCharPtr space(xmlGetNsProp(element, reinterpret_cast<const xmlChar*>("space"), XML_XML_NAMESPACE));
    if (!space)
        return inherited;
    // Any value but "preserve", such as "default", switches an inherited preserve off again.
    return std::strcmp(reinterpret_cast<const char*>(space.get()), "preserve") == 0;
}

void DropBlankText(xmlNode* element, bool inherited) {
    const bool preserve = PreservesSpace(element, inherited);
    xmlNode* child = element->children;
    while (child != nullptr) {
        // The sibling is read before the child may be freed below.
        xmlNode* const next = child->next;
        if (child->type == XML_ELEMENT_NODE) {
            DropBlankText(child, preserve);
        } else if (!preserve && IsBlankText(child)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        child = next;
    }
}

} // namespace kd::xml
