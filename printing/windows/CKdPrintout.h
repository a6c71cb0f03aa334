#pragma once
// The printer's side of the print view: every page of the laid-out run
// drawn on the printer's context at its resolution, the paper's corner at
// the origin. The view is laid out first when it is not; the printer then
// prints the items the preview showed.

#include <wx/print.h>

class CKdPrintView;
struct CKdPrintLayout;
class wxPrintData;

class CKdPrintout : public wxPrintout {
public:
    // The view outlives the printout.
    explicit CKdPrintout(CKdPrintView& view);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    // The paper of the page format, in millimetres.
    static void SetPaper(wxPrintData& data, const CKdPrintLayout& layout);

private:
    CKdPrintView& view_;
};
