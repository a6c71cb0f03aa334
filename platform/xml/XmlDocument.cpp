#include "platform/xml/XmlDocument.h"

#include <cstring>

#include "platform/xml/XmlParser.h"

namespace kd {

namespace {

bool IsBlankText(const xmlNode* node) {
    if (node->type != XML_TEXT_NODE || node->content == nullptr)
        return false;
    const char* const text = reinterpret_cast<const char*>(node->content);
    return std::strspn(text, " \t\r\n") == std::strlen(text);
}

bool PreservesSpace(const xmlNode* element, bool inherited) {
    const xml::XmlCharPtr space(xmlGetNsProp(element, reinterpret_cast<const xmlChar*>("space"), XML_XML_NAMESPACE));
    if (!space)
        return inherited;
    return std::strcmp(reinterpret_cast<const char*>(space.get()), "preserve") == 0;
}

void DropBlankText(xmlNode* element, bool preserve) {
    preserve = PreservesSpace(element, preserve);
    xmlNode* child = element->children;
    while (child != nullptr) {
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

} // namespace

bool XmlDocument::LoadFile(const std::filesystem::path& path) {
    return Take(xml::ParseFile(path, error_));
}

bool XmlDocument::LoadText(std::string_view text, XmlTextEncoding encoding) {
    return Take(xml::ParseText(text, encoding == XmlTextEncoding::Cp1251, std::string(), error_));
}

bool XmlDocument::Take(xml::DocPtr doc) {
    doc_ = std::move(doc);
    if (!doc_)
        return false;
    if (xmlNode* const root = xmlDocGetRootElement(doc_.get()))
        DropBlankText(root, false);
    return true;
}

XmlNode XmlDocument::Node() const { return XmlNode(reinterpret_cast<xmlNode*>(doc_.get())); }

XmlNode XmlDocument::Root() const { return XmlNode(doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr); }

} // namespace kd
