#include "platform/xml/XslStyleSheet.h"

#include <locale.h>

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

std::optional<XslResultTree> XslStyleSheet::Apply(XmlDocument& input, std::string& error) const {
    if (!sheet_) {
        error = "no style sheet";
        return std::nullopt;
    }
    if (!input.IsLoaded()) {
        error = "no document";
        return std::nullopt;
    }
    const CLocaleScope cLocale;
    xml::ErrorCapture capture;
    xml::TransformContextPtr context(xsltNewTransformContext(sheet_.get(), input.Raw()));
    if (!context) {
        error = "out of memory";
        return std::nullopt;
    }
    xsltSetCtxtSecurityPrefs(XmlLibrary::SecurityPrefs(), context.get());
    xsltSetCtxtParseOptions(context.get(), XmlLibrary::kParseOptions | XML_PARSE_NOCDATA);
    xsltSetTransformErrorFunc(context.get(), nullptr, &xml::ErrorCapture::OnGenericError);
    xml::DocPtr result(xsltApplyStylesheetUser(sheet_.get(), input.Raw(), nullptr, nullptr, nullptr, context.get()));
    // Any error, a refused write included, fails the whole transformation.
    if (!result || context->state != XSLT_STATE_OK) {
        error = capture.HasError() ? capture.Text() : "the transformation failed";
        return std::nullopt;
    }
    error.clear();
    return XslResultTree(std::move(result), sheet_.get());
}

XslResult XslStyleSheet::Transform(XmlDocument& input) const {
    std::string error;
    const std::optional<XslResultTree> result = Apply(input, error);
    if (!result)
        return {std::nullopt, error};
    std::optional<std::string> text = result->Text();
    if (!text)
        return {std::nullopt, "the output could not be written"};
    return {std::move(text), std::string()};
}

} // namespace kd
