#include "platform/xml/XmlDocumentBuilder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>

#include "platform/xml/XmlErrorCapture.h"
#include "platform/xml/XmlLibrary.h"
#include "platform/xml/XmlParser.h"

namespace kd {

namespace {

bool IsBlank(const xmlChar* text, int length) {
    for (int i = 0; i < length; ++i)
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n')
            return false;
    return true;
}

} // namespace

// libxml2's own tree building, with the text between two pieces of markup
// held while it is white space only, as XmlDocument drops it after loading.
class XmlDocumentBuilder::Handlers {
public:
    static void Install(xmlParserCtxt& context, XmlDocumentBuilder& builder) {
        context._private = &builder;
        xmlSAXHandler& sax = *context.sax;
        sax.characters = &Characters;
        sax.ignorableWhitespace = &Characters;
        sax.startElementNs = &StartElement;
        sax.endElementNs = &EndElement;
        sax.cdataBlock = &CData;
        sax.comment = &Comment;
        sax.processingInstruction = &Instruction;
    }

private:
    static XmlDocumentBuilder& Of(void* context) {
        return *static_cast<XmlDocumentBuilder*>(static_cast<xmlParserCtxt*>(context)->_private);
    }

    // Markup ends the text before it; white space alone there goes.
    static void EndText(XmlDocumentBuilder& builder) {
        builder.blanks_.clear();
        builder.inText_ = false;
    }

    // Any other markup ends a section.
    static void EndMarkup(XmlDocumentBuilder& builder) {
        EndText(builder);
        builder.sectionReturn_ = false;
    }

    static void Characters(void* context, const xmlChar* text, int length) {
        XmlDocumentBuilder& builder = Of(context);
        builder.sectionReturn_ = false;
        const bool preserve = !builder.preserves_.empty() && builder.preserves_.back();
        if (!builder.inText_ && !preserve) {
            if (IsBlank(text, length)) {
                builder.blanks_.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
                return;
            }
            if (!builder.blanks_.empty())
                xmlSAX2Characters(context, reinterpret_cast<const xmlChar*>(builder.blanks_.data()),
                                  static_cast<int>(builder.blanks_.size()));
            builder.blanks_.clear();
        }
        builder.inText_ = true;
        xmlSAX2Characters(context, text, length);
    }

    static void StartElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri,
                             int namespaces, const xmlChar** declared, int count, int defaulted,
                             const xmlChar** attributes) {
        XmlDocumentBuilder& builder = Of(context);
        EndMarkup(builder);
        bool preserve = !builder.preserves_.empty() && builder.preserves_.back();
        // Five pointers an attribute: name, prefix, URI, value and its end.
        for (int i = 0; i < count; ++i) {
            const xmlChar* const* attribute = attributes + 5 * i;
            if (attribute[2] != nullptr && xmlStrEqual(attribute[2], XML_XML_NAMESPACE) &&
                xmlStrEqual(attribute[0], reinterpret_cast<const xmlChar*>("space")))
                preserve = std::string_view(reinterpret_cast<const char*>(attribute[3]),
                                            static_cast<std::size_t>(attribute[4] - attribute[3])) == "preserve";
        }
        builder.preserves_.push_back(preserve);
        xmlSAX2StartElementNs(context, name, prefix, uri, namespaces, declared, count, defaulted, attributes);
    }

    static void EndElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri) {
        XmlDocumentBuilder& builder = Of(context);
        EndMarkup(builder);
        if (!builder.preserves_.empty())
            builder.preserves_.pop_back();
        xmlSAX2EndElementNs(context, name, prefix, uri);
    }

    // The parser hands a section's text on as it stands in its buffer, a
    // long one in parts: its line ends are made "\n" here as loading the
    // whole text makes them, a carriage return that ends a part going with
    // a line feed that starts the next part of the same section.
    static void CData(void* context, const xmlChar* text, int length) {
        XmlDocumentBuilder& builder = Of(context);
        xmlParserCtxt& parser = *static_cast<xmlParserCtxt*>(context);
        // White space between two sections keeps them apart, as it did
        // before loading dropped it: the parser joins sections side by side.
        xmlNode* apart = nullptr;
        if (!builder.blanks_.empty() && parser.node != nullptr && parser.node->last != nullptr &&
            parser.node->last->type == XML_CDATA_SECTION_NODE) {
            xmlSAX2Characters(context, reinterpret_cast<const xmlChar*>(builder.blanks_.data()),
                              static_cast<int>(builder.blanks_.size()));
            apart = parser.node->last;
        }
        EndText(builder);
        struct DropApart {
            xmlNode* node;
            ~DropApart()
            {
                if (node != nullptr) {
                    xmlUnlinkNode(node);
                    xmlFreeNode(node);
                }
            }
        } dropApart {apart};
        const bool afterReturn = std::exchange(builder.sectionReturn_, false);
        // The buffer, ended by a zero, goes on with "]]>" after the last
        // part of a section.
        const bool lastPart = parser.input == nullptr || parser.input->cur != text ||
                              (text[length] == ']' && text[length + 1] == ']' && text[length + 2] == '>');
        int start = afterReturn && length > 0 && text[0] == '\n' ? 1 : 0;
        if (std::memchr(text + start, '\r', static_cast<std::size_t>(length - start)) == nullptr) {
            xmlSAX2CDataBlock(context, text + start, length - start);
            return;
        }
        std::string lines;
        lines.reserve(static_cast<std::size_t>(length));
        for (int i = start; i < length; ++i) {
            if (text[i] != '\r') {
                lines += static_cast<char>(text[i]);
                continue;
            }
            lines += '\n';
            if (i + 1 < length && text[i + 1] == '\n')
                ++i;
            else if (i + 1 == length && !lastPart)
                builder.sectionReturn_ = true;
        }
        xmlSAX2CDataBlock(context, reinterpret_cast<const xmlChar*>(lines.data()), static_cast<int>(lines.size()));
    }

    static void Comment(void* context, const xmlChar* text) {
        EndMarkup(Of(context));
        xmlSAX2Comment(context, text);
    }

    static void Instruction(void* context, const xmlChar* target, const xmlChar* data) {
        EndMarkup(Of(context));
        xmlSAX2ProcessingInstruction(context, target, data);
    }
};

XmlDocumentBuilder::XmlDocumentBuilder(std::size_t pieceSize) : pieceSize_(std::max<std::size_t>(pieceSize, 1)) {
    XmlLibrary::Ensure();
    context_.reset(xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr));
    if (!context_) {
        error_ = "out of memory";
        return;
    }
    // Small text nodes keep their text inside the node: a large document
    // takes far fewer blocks.
    xmlCtxtUseOptions(context_.get(), XmlLibrary::kParseOptions | XML_PARSE_IGNORE_ENC | XML_PARSE_COMPACT);
    xmlSwitchToEncoding(context_.get(), XmlLibrary::Cp1251Handler());
    Handlers::Install(*context_, *this);
}

XmlDocumentBuilder::~XmlDocumentBuilder() {
    if (context_ && context_->myDoc != nullptr) {
        xmlFreeDoc(context_->myDoc);
        context_->myDoc = nullptr;
    }
}

void XmlDocumentBuilder::Parse(const char* bytes, int size, bool last) {
    if (!context_ || !error_.empty())
        return;
    xml::ErrorCapture capture;
    xmlParseChunk(context_.get(), bytes, size, last ? 1 : 0);
    if (!context_->wellFormed || !context_->nsWellFormed)
        error_ = capture.HasError() ? capture.Text() : "the document is not well formed";
}

void XmlDocumentBuilder::Append(std::string_view piece) {
    if (!error_.empty() || ended_)
        return;
    // A zero byte ends the text, as it ends a text loaded whole.
    if (const std::size_t zero = piece.find('\0'); zero != std::string_view::npos) {
        piece = piece.substr(0, zero);
        ended_ = true;
    }
    if (pending_.size() + piece.size() < pieceSize_) {
        pending_.append(piece);
        return;
    }
    ParsePending();
    for (; !piece.empty() && error_.empty(); piece.remove_prefix(std::min(piece.size(), pieceSize_))) {
        if (piece.size() < pieceSize_) {
            pending_.assign(piece);
            return;
        }
        Parse(piece.data(), static_cast<int>(pieceSize_), false);
    }
}

void XmlDocumentBuilder::ParsePending() {
    if (!pending_.empty())
        Parse(pending_.data(), static_cast<int>(pending_.size()), false);
    pending_.clear();
}

bool XmlDocumentBuilder::Finish(XmlDocument& document) {
    ParsePending();
    Parse(nullptr, 0, true);
    if (!context_)
        return false;
    xml::DocPtr doc(context_->myDoc);
    context_->myDoc = nullptr;
    if (!error_.empty())
        return false;
    doc = xml::CheckParsed(*context_, std::move(doc), std::string(), error_);
    if (!doc)
        return false;
    document.Adopt(std::move(doc));
    return true;
}

} // namespace kd
