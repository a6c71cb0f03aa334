#pragma once
// A compiled XSL style sheet. A transformation runs with the program's
// security rules (local files may be read through document(); nothing is
// written, nothing goes to or comes from the network), reads and formats
// numbers in the C locale whatever the thread's locale, and gives its output
// as the style sheet's output method says (xml, html or text), always as
// Windows-1251 text: the declaration or the HTML meta element says so, and
// characters the code page lacks become character references (text output:
// '?'). A compiled sheet may serve several threads at once.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlPointers.h"
#include "platform/xml/XslResultTree.h"

namespace kd {

struct XslResult {
    std::optional<std::string> text; // the output; nullopt when the transformation failed
    std::string error;               // why it failed (Windows-1251)
};

class XslStyleSheet {
public:
    // Model text: Windows-1251 whatever its declaration says.
    bool LoadText(std::string_view xsl);
    // By the file's declaration; imports and includes resolve against it.
    bool LoadFile(const std::filesystem::path& path);

    bool IsLoaded() const { return sheet_ != nullptr; }
    const std::string& Error() const { return error_; }

    // libxslt may change the input where the sheet strips white space
    // (xsl:strip-space), so the document is not const.
    XslResult Transform(XmlDocument& input) const;
    // The result before it is written; nullopt with the reason in `error`.
    std::optional<XslResultTree> Apply(XmlDocument& input, std::string& error) const;

private:
    bool Compile(xml::DocPtr doc);

    xml::StyleSheetPtr sheet_;
    std::string error_;
};

} // namespace kd
