/*
 * Shows a page by replacing the HTML window's whole content.
 */
#include "printing/windows/HtmlWindowPane.h"

#include <wx/html/htmlwin.h>

#include "ui/WxText.h"

void HtmlWindowPane::WriteDocument(const std::string& html) { window_.SetPage(ToWx(html)); }
