#pragma once
// Pages written into the browser panes: the folder placeholders of pages and
// style sheets, and XML shown through an XSL style sheet. Texts are
// Windows-1251.

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "core/HtmlPane.h"

// The folders the placeholders stand for and where design files are looked
// up, as the application gives them: Windows-1251, each ending in a separator.
struct HtmlFolders {
    std::string design;        // the chosen window design, "{template}"
    std::string defaultDesign; // the design the program ships, where design files fall back to
    std::string images;        // "{images}"
    std::string program;       // the program folder, "{kadrum}"
};

// The text with "{template}", "{images}" and "{kadrum}" replaced, in that
// order, by the URL paths of their folders.
std::string ExpandHtmlPlaceholders(std::string_view html, const HtmlFolders& folders);

// Writes the page into the pane, its placeholders expanded.
void WriteHtmlDocument(HtmlPane& pane, std::string_view html, const HtmlFolders& folders);

// Writes the whole file, read from its start, as WriteHtmlDocument does. A
// file that cannot be read leaves the pane as it is.
void ShowHtmlFile(HtmlPane& pane, std::istream& file, const HtmlFolders& folders);

// The XML body, behind the Windows-1251 declaration, transformed by the style
// sheet: line ends are "\n" and the processor's UTF-16 meta line is gone.
// nullopt when loading or transforming fails.
std::optional<std::string> TransformXmlToString(std::string_view body, std::string_view xsl);

// Shows the transformation in the pane; a failure leaves the pane as it is and
// reports nothing.
void TransformXml(HtmlPane& pane, std::string_view body, std::string_view xsl, const HtmlFolders& folders);
