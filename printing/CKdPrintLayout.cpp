/*
 * Fills a page format, either from a Layout element, where a missing or empty attribute leaves the
 * member's default standing, or from fixed A4 measures.
 */
#include "printing/CKdPrintLayout.h"

#include "platform/xml/XmlNode.h"
#include "printing/DescriptionNumbers.h"

CKdPrintLayout CKdPrintLayout::FromXml(const kd::XmlNode& element)
{
    CKdPrintLayout layout;
    layout.Name = element.Text();
    ReadNumberAttribute(element, "PageWidth", layout.PageWidth);
    ReadNumberAttribute(element, "PageHeight", layout.PageHeight);
    ReadNumberAttribute(element, "MarginLeft", layout.MarginLeft);
    ReadNumberAttribute(element, "MarginRight", layout.MarginRight);
    ReadNumberAttribute(element, "MarginTop", layout.MarginTop);
    ReadNumberAttribute(element, "MarginBottom", layout.MarginBottom);
    ReadNumberAttribute(element, "MarginColumn", layout.MarginColumn);
    ReadNumberAttribute(element, "FromHeader", layout.FromHeader);
    ReadNumberAttribute(element, "FromFooter", layout.FromFooter);
    ReadNumberAttribute(element, "Columns", layout.Columns);
    ReadRealAttribute(element, "Line", layout.Line);
    return layout;
}

const CKdPrintLayout& CKdPrintLayout::BuiltInA4()
{
    // Built once, on the first call, and then shared by all callers. MarginColumn and Line are not
    // set and keep 0, which gives one column of 210 - 15 - 15 = 180 mm and lines that follow each
    // other without extra space.
    static const CKdPrintLayout a4 = [] {
        CKdPrintLayout layout;
        layout.Name = "A4";
        layout.PageWidth = 210;
        layout.PageHeight = 297;
        layout.Columns = 1;
        layout.FromHeader = 4;
        layout.FromFooter = 4;
        layout.MarginLeft = 15;
        layout.MarginTop = 15;
        layout.MarginRight = 15;
        layout.MarginBottom = 15;
        return layout;
    }();
    return a4;
}
