#pragma once
// An XML document loaded from a file or from text, read through XmlNode.
// Loading never touches the network, never reads external entities or an
// external DTD, refuses a document that declares entities, and drops text
// nodes of white space only (outside xml:space="preserve"), as the
// program's processor does. A failed load leaves no document and an error
// text with the line and the reason.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlNode.h"
#include "platform/xml/XmlPointers.h"

namespace kd {

// How the bytes of a document text are decoded.
enum class XmlTextEncoding {
    Cp1251,   // model text: Windows-1251, whatever the declaration says
    Declared, // as a file: by the declaration, UTF-8 without one
};

class XmlDocument {
public:
    // The file's encoding is what its declaration says (UTF-8 without one);
    // "Windows-1251" is decoded by our own tables.
    bool LoadFile(const std::filesystem::path& path);
    // Model text is Windows-1251 whatever its declaration says, as when the
    // processor is handed a string.
    bool LoadText(std::string_view text, XmlTextEncoding encoding = XmlTextEncoding::Cp1251);

    // A document made elsewhere under the same rules, its blank text
    // already dropped.
    void Adopt(xml::DocPtr doc);

    bool IsLoaded() const { return doc_ != nullptr; }
    // Why the last load failed (Windows-1251), empty after a success.
    const std::string& Error() const { return error_; }

    // The document node, the start of absolute and relative XPath; no node
    // when nothing is loaded.
    XmlNode Node() const;
    XmlNode Root() const;
    XmlNode SelectSingle(std::string_view xpath) const { return Node().SelectSingle(xpath); }
    std::vector<XmlNode> Select(std::string_view xpath) const { return Node().Select(xpath); }

    xmlDoc* Raw() const { return doc_.get(); }

private:
    bool Take(xml::DocPtr doc);

    xml::DocPtr doc_;
    std::string error_;
};

} // namespace kd
