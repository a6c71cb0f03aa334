#include "platform/xml/XslResultTree.h"

#include <libxml/parserInternals.h>
#include <libxslt/imports.h>
#include <libxslt/xsltutils.h>

#include "platform/text/Cp1251.h"
#include "platform/xml/XmlBlankText.h"
#include "platform/xml/XmlErrorCapture.h"
#include "platform/xml/XmlLibrary.h"

namespace kd {

namespace {

// The sheet's output method, its imports' when it names none; null for none.
const xmlChar* OutputMethod(xsltStylesheet* sheet) {
    const xmlChar* method = nullptr;
    XSLT_GET_IMPORT_PTR(method, sheet, method)
    return method;
}

bool IsTextMethod(xsltStylesheet* sheet) {
    const xmlChar* method = OutputMethod(sheet);
    return method != nullptr && xmlStrEqual(method, reinterpret_cast<const xmlChar*>("text"));
}

// Where the serializer's bytes go. Text output comes as UTF-8 and is turned
// into Windows-1251 here, a character split between two pieces waiting for
// the next one.
struct Sink {
    const XslResultTree::Writer& writer;
    bool convert;
    std::string pending;

    bool Put(std::string_view bytes) {
        if (!convert)
            return writer(bytes);
        pending.append(bytes);
        std::size_t whole = pending.size();
        // Back to the start of the last character; keep it when it is cut.
        std::size_t start = whole;
        while (start > 0 && whole - start < 4 && (static_cast<unsigned char>(pending[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0) {
            const auto lead = static_cast<unsigned char>(pending[start - 1]);
            const std::size_t size = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (start - 1 + size > whole)
                whole = start - 1;
        }
        const std::string converted = Utf8ToCp1251(std::string_view(pending).substr(0, whole));
        pending.erase(0, whole);
        return converted.empty() || writer(converted);
    }

    bool Flush() {
        const std::string rest = Utf8ToCp1251(pending);
        pending.clear();
        return rest.empty() || writer(rest);
    }
};

int WritePiece(void* context, const char* bytes, int length) {
    return static_cast<Sink*>(context)->Put(std::string_view(bytes, static_cast<std::size_t>(length))) ? length : -1;
}

// Texts side by side become one, as they would in the text read back.
void JoinTexts(xmlNode* element) {
    for (xmlNode* child = element->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            JoinTexts(child);
            continue;
        }
        while (child->type == XML_TEXT_NODE && child->next != nullptr && child->next->type == XML_TEXT_NODE)
            xmlTextMerge(child, child->next);
    }
}

// A name the code page holds: a character it lacks could not be written.
bool IsCodePageName(const xmlChar* name) {
    for (const xmlChar* c = name; *c != 0; ++c)
        if (*c >= 0x80)
            return Utf8ToCp1251(reinterpret_cast<const char*>(name), '\0').find('\0') == std::string::npos;
    return true;
}

// Text written with its characters escaped; names the code page holds; no
// namespace anywhere.
bool IsPlainText(const xmlNode* node) { return node->type == XML_TEXT_NODE && xmlStrEqual(node->name, xmlStringText); }

bool IsPlainElement(const xmlNode* element) {
    if (element->ns != nullptr || element->nsDef != nullptr || !IsCodePageName(element->name))
        return false;
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        if (attribute->ns != nullptr || !IsCodePageName(attribute->name))
            return false;
        for (const xmlNode* value = attribute->children; value != nullptr; value = value->next)
            if (!IsPlainText(value))
                return false;
    }
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE ? !IsPlainElement(child) : !IsPlainText(child))
            return false;
    }
    return true;
}

// Top-level white space the text keeps as it is (a carriage return would be
// written as a reference, which may not stand there).
bool IsPlainSpace(const xmlNode* node) {
    if (!IsPlainText(node) || node->content == nullptr)
        return false;
    for (const xmlChar* c = node->content; *c != 0; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\n')
            return false;
    return true;
}

} // namespace

XslResultTree::XslResultTree(xml::DocPtr result, xsltStylesheet* sheet) : result_(std::move(result)), sheet_(sheet) {}

bool XslResultTree::Write(const Writer& writer) const {
    if (!result_)
        return false;
    // Markup goes through our encoder, which lets libxml2 write references
    // for characters outside the code page; plain text is converted here.
    const bool text = IsTextMethod(sheet_);
    Sink sink{writer, text, {}};
    // A refused piece is the writer's to report.
    const xml::ErrorCapture quiet;
    xml::OutputBufferPtr buffer(
        xmlOutputBufferCreateIO(&WritePiece, nullptr, &sink, text ? nullptr : XmlLibrary::Cp1251Handler()));
    if (!buffer)
        return false;
    if (xsltSaveResultTo(buffer.get(), result_.get(), sheet_) < 0 || buffer->error != 0)
        return false;
    if (xmlOutputBufferClose(buffer.release()) < 0)
        return false;
    return sink.Flush();
}

std::optional<std::string> XslResultTree::Text() const {
    std::string output;
    if (!Write([&output](std::string_view bytes) {
            output.append(bytes);
            return true;
        }))
        return std::nullopt;
    return output;
}

bool XslResultTree::IsPlainXml() const {
    if (!result_ || result_->type != XML_DOCUMENT_NODE)
        return false;
    const xmlChar* method = OutputMethod(sheet_);
    int indent = -1;
    XSLT_GET_IMPORT_INT(indent, sheet_, indent)
    if ((method != nullptr && !xmlStrEqual(method, reinterpret_cast<const xmlChar*>("xml"))) || indent == 1)
        return false;
    int roots = 0;
    for (const xmlNode* child = result_->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            if (++roots > 1 || !IsPlainElement(child))
                return false;
        } else if (!IsPlainSpace(child)) {
            return false;
        }
    }
    return roots == 1;
}

bool XslResultTree::TakeAsDocument(XmlDocument& document) {
    if (!IsPlainXml())
        return false;
    xmlNode* const root = xmlDocGetRootElement(result_.get());
    for (xmlNode* child = result_->children; child != nullptr;) {
        xmlNode* const next = child->next;
        if (child != root) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        child = next;
    }
    JoinTexts(root);
    xml::DropBlankText(root, false);
    document.Adopt(std::move(result_));
    return true;
}

} // namespace kd
