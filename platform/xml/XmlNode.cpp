/*
 * Reads a libxml2 tree through node pointers it does not own and hands strings out as
 * Windows-1251, while libxml2 keeps names and text in UTF-8. Lookups therefore convert one side
 * before comparing. XPath goes through Evaluate, which builds a fresh context per call; FindFirst
 * and the sibling walks follow the tree's own links instead. An empty handle is accepted
 * throughout and gives false, empty text, an empty list, nullopt or no node.
 */
#include "platform/xml/XmlNode.h"

#include <algorithm>

#include "platform/text/Cp1251.h"
#include "platform/xml/XmlErrorCapture.h"
#include "platform/xml/XmlPointers.h"

namespace kd {

namespace {

std::string FromXml(const xmlChar* text) {
    return text != nullptr ? Utf8ToCp1251(reinterpret_cast<const char*>(text)) : std::string();
}

std::string QualifiedName(const xmlNode* node) {
    std::string name = reinterpret_cast<const char*>(node->name);
    if (node->ns != nullptr && node->ns->prefix != nullptr)
        name = reinterpret_cast<const char*>(node->ns->prefix) + (':' + name);
    return name;
}

// Attributes share the leading fields of nodes (type, name, children,
// parent, next, doc, ns); libxml2 itself hands them out as xmlNode.
XmlNode AttributeNode(xmlAttr* attribute) { return XmlNode(reinterpret_cast<xmlNode*>(attribute)); }

// The selected nodes in document order, without namespace nodes: libxml2
// hands those out as copies that die with the result.
std::vector<XmlNode> Evaluate(xmlNode* node, std::string_view xpath) {
    std::vector<XmlNode> nodes;
    if (node == nullptr || node->doc == nullptr)
        return nodes;
    xml::ErrorCapture capture; // a bad expression only selects nothing
    xml::XPathContextPtr context(xmlXPathNewContext(node->doc));
    if (!context)
        return nodes;
    // Relative paths such as "item/name" start at this node; one beginning with "/" still starts
    // at the document.
    context->node = node;
    const std::string expression = Cp1251ToUtf8(xpath);
    xml::XPathObjectPtr result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context.get()));
    // An expression that yields a number, string or boolean, such as "count(item)", has no node
    // set and gives an empty list.
    if (!result || result->type != XPATH_NODESET || result->nodesetval == nullptr)
        return nodes;
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
        xmlNode* const selected = result->nodesetval->nodeTab[i];
        if (selected->type != XML_NAMESPACE_DECL)
            nodes.emplace_back(selected);
    }
    return nodes;
}

// An element of that name (UTF-8) in no namespace, as XPath's name test
// without a prefix takes it.
bool IsElementNamed(const xmlNode* node, const std::string& name) {
    // A default namespace excludes the element too, although its name shows no prefix; IsNamed is
    // looser and looks at the prefix alone.
    return node != nullptr && node->type == XML_ELEMENT_NODE && node->ns == nullptr &&
           name == reinterpret_cast<const char*>(node->name);
}

} // namespace

bool XmlNode::IsElement() const { return node_ != nullptr && node_->type == XML_ELEMENT_NODE; }

std::string XmlNode::Name() const {
    if (node_ == nullptr)
        return {};
    // libxml2's own names for text, CDATA, comment and document nodes lack the "#" or are null, so
    // they are spelled out here.
    switch (node_->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        return Utf8ToCp1251(QualifiedName(node_));
    case XML_TEXT_NODE:
        return "#text";
    case XML_CDATA_SECTION_NODE:
        return "#cdata-section";
    case XML_COMMENT_NODE:
        return "#comment";
    case XML_DOCUMENT_NODE:
        return "#document";
    default:
        return FromXml(node_->name);
    }
}

XmlNode XmlNode::FindFirst(std::string_view parent, std::string_view name) const {
    if (node_ == nullptr)
        return XmlNode();
    const std::string parentName = Cp1251ToUtf8(parent);
    const std::string wanted = Cp1251ToUtf8(name);
    // Depth first, children in order: document order.
    for (xmlNode* node = node_->children; node != nullptr && node != node_;) {
        if (IsElementNamed(node, wanted) && (parentName.empty() || IsElementNamed(node->parent, parentName)))
            return XmlNode(node);
        // Only elements are entered: the children link of an entity reference leads to the
        // entity's declaration, outside this subtree, and climbing from there would miss the
        // starting node.
        if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
            node = node->children;
            continue;
        }
        // Leaving a finished branch climbs to the nearest ancestor with a next sibling. From a
        // node holding a(c) and b, the walk goes a, c, back up to a, then b; on reaching the
        // starting node it ends, before that node's own siblings.
        while (node != node_ && node->next == nullptr)
            node = node->parent;
        if (node != node_)
            node = node->next;
    }
    return XmlNode();
}

std::string XmlNode::Value() const {
    if (node_ == nullptr)
        return {};
    switch (node_->type) {
    // xmlAttr has no content field where xmlNode keeps it, so an attribute's value must be
    // gathered from its child nodes.
    case XML_ATTRIBUTE_NODE:
        return Text();
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return FromXml(node_->content);
    default:
        return {};
    }
}

std::string XmlNode::FirstChildText() const {
    if (node_ == nullptr || node_->children == nullptr)
        return {};
    // With the children "x", an element and "y", this gives "x" where Text also includes "y"; when
    // the first child is an element it gives an empty string.
    return XmlNode(node_->children).Value();
}

std::string XmlNode::Text() const {
    if (node_ == nullptr)
        return {};
    const xml::XmlCharPtr content(xmlNodeGetContent(node_));
    return FromXml(content.get());
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    // Must come before properties is read, since other node kinds have no such field.
    if (!IsElement())
        return std::nullopt;
    const std::string wanted = Cp1251ToUtf8(name);
    for (xmlAttr* attribute = node_->properties; attribute != nullptr; attribute = attribute->next) {
        if (QualifiedName(reinterpret_cast<const xmlNode*>(attribute)) == wanted)
            return AttributeNode(attribute).Text();
    }
    return std::nullopt;
}

std::vector<XmlNode> XmlNode::Attributes() const {
    std::vector<XmlNode> attributes;
    if (IsElement()) {
        for (xmlAttr* attribute = node_->properties; attribute != nullptr; attribute = attribute->next)
            attributes.push_back(AttributeNode(attribute));
    }
    return attributes;
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> children;
    if (node_ != nullptr) {
        for (xmlNode* child = node_->children; child != nullptr; child = child->next)
            children.emplace_back(child);
    }
    return children;
}

std::vector<XmlNode> XmlNode::ChildElements() const {
    std::vector<XmlNode> elements;
    for (const XmlNode& child : Children()) {
        if (child.IsElement())
            elements.push_back(child);
    }
    return elements;
}

std::vector<XmlNode> XmlNode::ChildElements(std::string_view name) const {
    std::vector<XmlNode> elements;
    for (const XmlNode& child : ChildElements()) {
        if (child.Name() == name)
            elements.push_back(child);
    }
    return elements;
}

XmlNode XmlNode::FirstChildElement() const {
    xmlNode* child = node_ != nullptr ? node_->children : nullptr;
    while (child != nullptr && child->type != XML_ELEMENT_NODE)
        child = child->next;
    return XmlNode(child);
}

XmlNode XmlNode::NextElement() const {
    xmlNode* next = node_ != nullptr ? node_->next : nullptr;
    while (next != nullptr && next->type != XML_ELEMENT_NODE)
        next = next->next;
    return XmlNode(next);
}

bool XmlNode::IsNamed(std::string_view name) const {
    if (node_ == nullptr)
        return false;
    // Comparing the stored name directly needs both conditions: with a prefix p the full name is
    // "p:item" while the node stores "item", and the letter that is byte 0xC0 in Windows-1251 is
    // D0 90 in UTF-8. Other cases build the full name.
    const bool plain = (node_->type == XML_ELEMENT_NODE || node_->type == XML_ATTRIBUTE_NODE) &&
                       (node_->ns == nullptr || node_->ns->prefix == nullptr);
    // ASCII names read the same in both encodings.
    if (plain && std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return name == reinterpret_cast<const char*>(node_->name);
    return Name() == name;
}

XmlNode XmlNode::SelectSingle(std::string_view xpath) const {
    // The whole expression is evaluated even though one node is kept; FindFirst stops at its first
    // match.
    const std::vector<XmlNode> nodes = Evaluate(node_, xpath);
    return nodes.empty() ? XmlNode() : nodes.front();
}

std::vector<XmlNode> XmlNode::Select(std::string_view xpath) const { return Evaluate(node_, xpath); }

} // namespace kd
