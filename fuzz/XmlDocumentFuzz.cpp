// The XML layer under every reader of documents: a text loaded as model text
// (Windows-1251) and as a file's bytes (by its declaration), every node read
// through XmlNode, and the selections the readers use; the same model text
// built in pieces while it comes, which must make the same tree or fail
// alike.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlDocumentBuilder.h"
#include "platform/xml/XmlNode.h"
#include "tests/platform/xml/XmlDump.h"

namespace {

// Nodes read per document, so that a deep or wide one stays quick.
constexpr int kNodesRead = 2000;

void ReadNodes(const kd::XmlDocument& document)
{
    std::vector<kd::XmlNode> pending{document.Node()};
    for (int read = 0; !pending.empty() && read < kNodesRead; ++read) {
        const kd::XmlNode node = pending.back();
        pending.pop_back();
        node.Name();
        node.Value();
        node.FirstChildText();
        node.IsElement();
        for (const kd::XmlNode& attribute : node.Attributes()) {
            node.Attribute(attribute.Name());
            attribute.Value();
        }
        for (const kd::XmlNode& child : node.Children())
            pending.push_back(child);
    }
    document.Root().Text();
    document.Select("//*[@Id]");
    document.SelectSingle("//Site/Channels/Group/Channel");
    document.Select("/*/*/text()");
}

// The text in pieces of a size its last byte picks, which the parser takes
// as they come.
void BuildInPieces(std::string_view text, const kd::XmlDocument& whole)
{
    const std::size_t step = text.empty() ? 1 : 1 + static_cast<unsigned char>(text.back()) % 97;
    kd::XmlDocumentBuilder builder(step);
    for (std::size_t at = 0; at < text.size(); at += step)
        builder.Append(text.substr(at, step));
    kd::XmlDocument built;
    const bool made = builder.Finish(built);
    if (made != whole.IsLoaded() || (made && kd::test::Dump(built) != kd::test::Dump(whole)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const kd::XmlTextEncoding encoding : {kd::XmlTextEncoding::Cp1251, kd::XmlTextEncoding::Declared}) {
        kd::XmlDocument document;
        if (document.LoadText(text, encoding))
            ReadNodes(document);
        if (encoding == kd::XmlTextEncoding::Cp1251)
            BuildInPieces(text, document);
    }
    return 0;
}
