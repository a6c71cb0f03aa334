#pragma once
// A light handle on one node of an XmlDocument: an element, an attribute, a
// text or any other node, or no node at all. It does not own the node and is
// valid while its document lives and is not reloaded. Names, values and
// XPath expressions are Windows-1251 text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/tree.h>

namespace kd {

class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(xmlNode* node) : node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    bool IsElement() const;

    // The qualified name of an element or attribute ("prefix:name"), or the
    // processor's name of other nodes ("#text", "#comment", ...).
    std::string Name() const;
    // The node's value: the text of a text, CDATA, comment or processing
    // instruction, the value of an attribute; empty for elements and
    // documents.
    std::string Value() const;
    // The value of the first child node, or empty without children. Text
    // nodes of white space only are not there: documents drop them on load,
    // as the processor does.
    std::string FirstChildText() const;
    // The concatenated text of the node and everything below it.
    std::string Text() const;

    // The attribute of that qualified name, or nullopt when the element has
    // none (an empty value is present).
    std::optional<std::string> Attribute(std::string_view name) const;
    // The attributes in document order.
    std::vector<XmlNode> Attributes() const;

    std::vector<XmlNode> Children() const;
    std::vector<XmlNode> ChildElements() const;
    std::vector<XmlNode> ChildElements(std::string_view name) const;
    // The child elements one by one, for large documents: the first child
    // element, then each one's next sibling element; no node at the end.
    XmlNode FirstChildElement() const;
    XmlNode NextElement() const;
    // Whether Name() is that name, without making it.
    bool IsNamed(std::string_view name) const;

    // XPath from this node: the first selected node in document order, or
    // no node; all selected nodes in document order. An expression that is
    // not XPath selects nothing.
    XmlNode SelectSingle(std::string_view xpath) const;
    std::vector<XmlNode> Select(std::string_view xpath) const;

    // The first element below this node in document order that is named
    // `name` and is the child of an element named `parent` (an empty
    // parent: of any node), both names without a prefix or namespace: the
    // node SelectSingle("//parent/name") picks from a document, found
    // without XPath's walk over every node.
    XmlNode FindFirst(std::string_view parent, std::string_view name) const;

    xmlNode* Raw() const { return node_; }

private:
    xmlNode* node_ = nullptr;
};

} // namespace kd
