#pragma once
// What a transformation made, before it is written out: the result document
// and the output rules of the style sheet that made it (the sheet must
// outlive it). Written, it is the sheet's output in Windows-1251 as
// XslStyleSheet describes; a large result goes out in pieces as it is
// serialized, never as one text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlPointers.h"

namespace kd {

class XslResultTree {
public:
    // Receives the output's bytes in order; false refuses them and stops
    // the writing.
    using Writer = std::function<bool(std::string_view bytes)>;

    XslResultTree(xml::DocPtr result, xsltStylesheet* sheet);

    // False when the writer refused a piece or the output could not be made.
    bool Write(const Writer& writer) const;
    // The whole output; nullopt when it could not be made.
    std::optional<std::string> Text() const;

    // Moves the result into `document` when reading the written text back
    // as a document (XmlDocument::LoadText) would make the same tree: XML
    // output without indentation, CDATA sections or a document type, and a
    // result of one root element with nothing but elements without
    // namespaces, attributes and escaped text below it. Adjacent texts are
    // joined and blank text is dropped, as loading does. False, leaving the
    // result as it was, for any other result.
    bool TakeAsDocument(XmlDocument& document);

private:
    bool IsPlainXml() const;

    xml::DocPtr result_;
    xsltStylesheet* sheet_; // read only
};

} // namespace kd
