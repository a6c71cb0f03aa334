#include "platform/xml/XmlDocumentBuilder.h"

#include <algorithm>

#include <libxml/parserInternals.h>

#include "platform/xml/XmlBlankText.h"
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

} // namespace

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
        DropFinishedBlanks(context_->myDoc, false);
    }
}

void XmlDocumentBuilder::ParsePending() {
    if (!pending_.empty())
        Parse(pending_.data(), static_cast<int>(pending_.size()), false);
    pending_.clear();
    if (context_)
        DropFinishedBlanks(context_->myDoc, false);
}

void XmlDocumentBuilder::DropFinishedBlanks(xmlDoc* doc, bool all) {
    if (doc == nullptr)
        return;
    xmlNode* const root = xmlDocGetRootElement(doc);
    if (root == nullptr)
        return;
    if (!rootSeen_) {
        rootSeen_ = true;
        rootPreserves_ = xml::PreservesSpace(root, false);
    }
    // The root's child that holds the element being parsed, or the root's
    // last text, which may still grow: neither is complete yet.
    xmlNode* open = nullptr;
    if (!all) {
        for (xmlNode* node = context_->node; node != nullptr && node != root; node = node->parent)
            open = node;
        if (open == nullptr && context_->node == root && root->last != nullptr && root->last->type == XML_TEXT_NODE)
            open = root->last;
    }
    xmlNode* child = cleaned_ != nullptr ? cleaned_->next : root->children;
    while (child != nullptr && child != open) {
        xmlNode* const next = child->next;
        if (child->type == XML_ELEMENT_NODE) {
            xml::DropBlankText(child, rootPreserves_);
            cleaned_ = child;
        } else if (!rootPreserves_ && xml::IsBlankText(child)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else {
            cleaned_ = child;
        }
        child = next;
    }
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
    DropFinishedBlanks(doc.get(), true);
    document.Adopt(std::move(doc));
    return true;
}

} // namespace kd
