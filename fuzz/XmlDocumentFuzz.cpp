// The XML layer under every reader of documents: a text loaded as model text
// (Windows-1251) and as a file's bytes (by its declaration), every node read
// through XmlNode, and the selections the readers use.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNode.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const kd::XmlTextEncoding encoding : {kd::XmlTextEncoding::Cp1251, kd::XmlTextEncoding::Declared}) {
        kd::XmlDocument document;
        if (document.LoadText(text, encoding))
            ReadNodes(document);
    }
    return 0;
}
