#include "printing/windows/HtmlWindowPane.h"

#include <wx/html/htmlwin.h>

#include "shell/windows/WxText.h"

void HtmlWindowPane::WriteDocument(const std::string& html) { window_.SetPage(ToWx(html)); }
