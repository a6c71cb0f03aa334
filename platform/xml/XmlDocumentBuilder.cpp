#include "platform/xml/XmlDocumentBuilder.h"

#include <algorithm>

#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>

#include "platform/xml/XmlErrorCapture.h"
#include "platform/xml/XmlLibrary.h"
#include "platform/xml/XmlParser.h"

namespace kd {

namespace {

// The text goes to libxml2 in pieces of this size: it parses what it was
// given at once, keeping the rest of its buffer, so much larger pieces make
// it move and grow that buffer again and again, and many small ones cost a
// call each.
constexpr std::size_t kPieceSize = 64 * 1024;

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

    static void Characters(void* context, const xmlChar* text, int length) {
        XmlDocumentBuilder& builder = Of(context);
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
        EndText(builder);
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
        EndText(builder);
        if (!builder.preserves_.empty())
            builder.preserves_.pop_back();
        xmlSAX2EndElementNs(context, name, prefix, uri);
    }

    static void CData(void* context, const xmlChar* text, int length) {
        EndText(Of(context));
        xmlSAX2CDataBlock(context, text, length);
    }

    static void Comment(void* context, const xmlChar* text) {
        EndText(Of(context));
        xmlSAX2Comment(context, text);
    }

    static void Instruction(void* context, const xmlChar* target, const xmlChar* data) {
        EndText(Of(context));
        xmlSAX2ProcessingInstruction(context, target, data);
    }
};

XmlDocumentBuilder::XmlDocumentBuilder() {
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
    if (!error_.empty())
        return;
    if (pending_.size() + piece.size() < kPieceSize) {
        pending_.append(piece);
        return;
    }
    ParsePending();
    for (; !piece.empty() && error_.empty(); piece.remove_prefix(std::min(piece.size(), kPieceSize))) {
        if (piece.size() < kPieceSize) {
            pending_.assign(piece);
            return;
        }
        Parse(piece.data(), static_cast<int>(kPieceSize), false);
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
