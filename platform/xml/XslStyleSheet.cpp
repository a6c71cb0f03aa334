#include "platform/xml/XslStyleSheet.h"

#include <locale.h>

#include <libxslt/imports.h>
#include <libxslt/xsltutils.h>

#include "platform/text/Cp1251.h"
#include "platform/xml/XmlErrorCapture.h"
#include "platform/xml/XmlLibrary.h"
#include "platform/xml/XmlParser.h"

namespace kd {

namespace {

// The style sheets expect XPath's own number syntax ("1.5"); libxml2 prints
// numbers through the C library, which follows the thread's locale.
class CLocaleScope {
public:
    CLocaleScope() : outer_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(outer_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c != static_cast<locale_t>(nullptr) ? c : LC_GLOBAL_LOCALE;
    }

    locale_t outer_;
};

int AppendOutput(void* context, const char* bytes, int length) {
    static_cast<std::string*>(context)->append(bytes, static_cast<std::size_t>(length));
    return length;
}

bool IsTextMethod(xsltStylesheet* sheet) {
    xmlChar* method = nullptr;
    XSLT_GET_IMPORT_PTR(method, sheet, method)
    return method != nullptr && xmlStrEqual(method, reinterpret_cast<const xmlChar*>("text"));
}

// Markup goes through our encoder, which lets libxml2 write references for
// characters outside the code page; plain text is converted afterwards.
std::optional<std::string> Serialize(xmlDoc* result, xsltStylesheet* sheet) {
    const bool text = IsTextMethod(sheet);
    std::string output;
    xml::OutputBufferPtr buffer(
        xmlOutputBufferCreateIO(&AppendOutput, nullptr, &output, text ? nullptr : XmlLibrary::Cp1251Handler()));
    if (!buffer)
        return std::nullopt;
    if (xsltSaveResultTo(buffer.get(), result, sheet) < 0 || buffer->error != 0)
        return std::nullopt;
    if (xmlOutputBufferClose(buffer.release()) < 0)
        return std::nullopt;
    return text ? Utf8ToCp1251(output) : output;
}

} // namespace

bool XslStyleSheet::LoadText(std::string_view xsl) {
    return Compile(xml::ParseText(xsl, true, std::string(), error_));
}

bool XslStyleSheet::LoadFile(const std::filesystem::path& path) { return Compile(xml::ParseFile(path, error_)); }

bool XslStyleSheet::Compile(xml::DocPtr doc) {
    sheet_.reset();
    if (!doc)
        return false;
    xml::ErrorCapture capture;
    sheet_.reset(xsltParseStylesheetDoc(doc.get()));
    if (!sheet_) {
        error_ = capture.HasError() ? capture.Text() : "not an XSL style sheet";
        return false; // libxslt leaves the document to us when it fails
    }
    doc.release(); // the sheet owns it now
    // Whatever encoding the sheet asks for, the output is Windows-1251, and
    // its XML declaration or HTML meta element must say so.
    xmlFree(sheet_->encoding);
    sheet_->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>(XmlLibrary::kCp1251Name));
    error_.clear();
    return true;
}

XslResult XslStyleSheet::Transform(XmlDocument& input) const {
    if (!sheet_)
        return {std::nullopt, "no style sheet"};
    if (!input.IsLoaded())
        return {std::nullopt, "no document"};
    const CLocaleScope cLocale;
    xml::ErrorCapture capture;
    xml::TransformContextPtr context(xsltNewTransformContext(sheet_.get(), input.Raw()));
    if (!context)
        return {std::nullopt, "out of memory"};
    xsltSetCtxtSecurityPrefs(XmlLibrary::SecurityPrefs(), context.get());
    xsltSetCtxtParseOptions(context.get(), XmlLibrary::kParseOptions | XML_PARSE_NOCDATA);
    xsltSetTransformErrorFunc(context.get(), nullptr, &xml::ErrorCapture::OnGenericError);
    const xml::DocPtr result(
        xsltApplyStylesheetUser(sheet_.get(), input.Raw(), nullptr, nullptr, nullptr, context.get()));
    // Any error, a refused write included, fails the whole transformation.
    if (!result || context->state != XSLT_STATE_OK)
        return {std::nullopt, capture.HasError() ? capture.Text() : "the transformation failed"};
    std::optional<std::string> text = Serialize(result.get(), sheet_.get());
    if (!text)
        return {std::nullopt, "the output could not be written"};
    return {std::move(text), std::string()};
}

} // namespace kd
