/*
 * Hands a file or a text to the parser and keeps the resulting tree. Both loads end in Take, which
 * replaces the former document even when parsing failed.
 */
#include "platform/xml/XmlDocument.h"

#include "platform/xml/XmlBlankText.h"
#include "platform/xml/XmlParser.h"

namespace kd {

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
    // The root has no parent to inherit from, so white space starts as not kept.
    if (xmlNode* const root = xmlDocGetRootElement(doc_.get()))
        xml::DropBlankText(root, false);
    return true;
}

void XmlDocument::Adopt(xml::DocPtr doc) {
    doc_ = std::move(doc);
    // The error of an earlier failed load must not stand beside a valid document.
    error_.clear();
}

// An xmlDoc begins with the same fields as an xmlNode, which is what lets it pass as one.
XmlNode XmlDocument::Node() const { return XmlNode(reinterpret_cast<xmlNode*>(doc_.get())); }

XmlNode XmlDocument::Root() const { return XmlNode(doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr); }

} // namespace kd
