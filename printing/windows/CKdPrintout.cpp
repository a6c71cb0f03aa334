/*
 * Feeds a print view's pages to the wxWidgets printing framework, which has the view laid out
 * before it asks for the page range and prints. Each page is drawn by the view itself on a canvas
 * over the printer's context. SetPaper is independent of the view and turns a page format into
 * printer settings.
 */
#include "printing/windows/CKdPrintout.h"

#include <algorithm>

#include <wx/cmndata.h>
#include <wx/paper.h>

#include "printing/CKdPrintView.h"
#include "printing/windows/PrintPreparation.h"
#include "printing/windows/WxPrintCanvas.h"
#include "ui/WxText.h"

CKdPrintout::CKdPrintout(CKdPrintView& view) : wxPrintout(wxString::FromUTF8("Kadrum")), view_(view) {}

void CKdPrintout::OnPreparePrinting() { PrintPreparation::LayOut(view_, false); }

void CKdPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    // A view without pages still counts as one page, so zero gives the range 1 to 1, matching
    // HasPage.
    const int pages = std::max(1, view_.GetPageCount());
    *minPage = 1;
    *maxPage = pages;
    *pageFrom = 1;
    *pageTo = pages;
}

bool CKdPrintout::HasPage(int page) { return page >= 1 && page <= std::max(1, view_.GetPageCount()); }

bool CKdPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return false;
    int ppiX = 0;
    int ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    if (ppiX <= 0)
        return false;
    // The paper's rectangle is given from the printable area's corner.
    const wxRect paper = GetPaperRectPixels();
    WxPrintCanvas canvas(*dc, ppiX / WxPrintCanvas::kUnitsPerInch, paper.x, paper.y);
    view_.DrawPage(canvas, page);
    return true;
}

void CKdPrintout::SetPaper(wxPrintData& data, const CKdPrintLayout& layout)
{
    if (layout.PageWidth <= 0 || layout.PageHeight <= 0)
        return;
    const bool landscape = layout.PageWidth > layout.PageHeight;
    data.SetOrientation(landscape ? wxLANDSCAPE : wxPORTRAIT);
    // The paper database is searched by upright size in tenths of a millimetre: a 297 by 210 page
    // becomes landscape on 210 by 297 paper, looked up as 2100 by 2970. An unknown size gives
    // wxPAPER_NONE.
    const wxSize portrait = landscape ? wxSize(layout.PageHeight, layout.PageWidth)
                                      : wxSize(layout.PageWidth, layout.PageHeight);
    const wxPaperSize known = wxThePrintPaperDatabase != nullptr
                                  ? wxThePrintPaperDatabase->GetSize(wxSize(portrait.x * 10, portrait.y * 10))
                                  : wxPAPER_NONE;
    data.SetPaperId(known);
    data.SetPaperSize(portrait);
}
