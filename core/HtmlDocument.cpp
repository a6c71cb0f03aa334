/*
 * Brings pages to a browser pane by two routes, a file read whole or XML run through a style
 * sheet. Both end in WriteHtmlDocument, the one place here where placeholders are expanded before
 * writing, and a failure earlier on returns without touching the pane.
 */
#include "core/HtmlDocument.h"

#include <iterator>

#include "core/HtmlText.h"
#include "platform/text/StringOps.h"
#include "platform/xml/TransformXmlText.h"

std::string ExpandHtmlPlaceholders(std::string_view html, const HtmlFolders& folders) {
    std::string text(html);
    kd::Replace(text, "{template}", ToUrlPath(folders.design));
    kd::Replace(text, "{images}", ToUrlPath(folders.images));
    kd::Replace(text, "{kadrum}", ToUrlPath(folders.program));
    return text;
}

void WriteHtmlDocument(HtmlPane& pane, std::string_view html, const HtmlFolders& folders) {
    pane.WriteDocument(ExpandHtmlPlaceholders(html, folders));
}

void ShowHtmlFile(HtmlPane& pane, std::istream& file, const HtmlFolders& folders) {
    std::string html;
    try {
        // A stream already read to its end can hold a fail state, in which seekg would do nothing.
        file.clear();
        file.seekg(0);
        if (!file)
            return;
        html.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) { // the stream library throws on read errors
        return;
    }
    WriteHtmlDocument(pane, html, folders);
}

std::optional<std::string> TransformXmlToString(std::string_view body, std::string_view xsl) {
    // The body must not bring its own XML declaration, which is allowed only at the very start.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n" + std::string(body);
    std::optional<std::string> text = kd::TransformXmlText(xml, xsl).text;
    if (!text)
        return std::nullopt;
    // HTML output percent-escapes the braces in href, src and action; the
    // placeholders there must reach WriteHtmlDocument as written.
    for (const char* name : {"template", "images", "kadrum"}) {
        // The doubled percent signs are format escapes: "%7Bimages%7D" becomes "{images}".
        kd::Replace(*text, kd::Format("%%7B%s%%7D", name), kd::Format("{%s}", name));
    }
    // One pass can create new pairs: "\r\r\n" becomes "\r\n" and only then "\n".
    while (kd::Replace(*text, "\r\n", "\n") > 0) {
    }
    // The pattern ends in "\n", so line ends must be settled first.
    kd::Replace(*text, "<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-16\">\n", "");
    return text;
}

void TransformXml(HtmlPane& pane, std::string_view body, std::string_view xsl, const HtmlFolders& folders) {
    if (const std::optional<std::string> html = TransformXmlToString(body, xsl))
        WriteHtmlDocument(pane, *html, folders);
}
