#pragma once
// The options sheet: its pages in a tree (a page captioned "Общие::Базы"
// stands under the node "Общие"), with "Запомнить", "Отменить", "Применить"
// and "Помощь". "Применить" is enabled once a page has changed. OK and Apply
// let the page shown refuse to be left, then apply every page shown at least
// once, in page order, up to the first that refuses (the pages before it
// stay written, the sheet stays open); OK then ends the sheet with wxID_OK.

#include <memory>
#include <string>
#include <string_view>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/treebook.h>

#include "options/CKdSheetDialog.h"
#include "ui/XrcLayout.h"

class CKdTreePropertySheet : public CKdSheetDialog {
public:
    static inline const XrcControl<wxTreebook> kBook {"ID_SHEET_BOOK"};
    static inline const XrcControl<wxButton> kOk {"wxID_OK"};
    static inline const XrcControl<wxButton> kApply {"ID_12321"};
    static inline const XrcControl<wxButton> kCancel {"wxID_CANCEL"};
    static inline const XrcControl<wxButton> kHelp {"wxID_HELP"};

    // The title is UTF-8; the start page is an index.
    CKdTreePropertySheet(std::string_view title, std::string helpTopic, wxWindow* parent, std::size_t startPage = 0);

    // Adds a page before the sheet runs; its caption places it in the tree.
    void AddPage(std::unique_ptr<CKdPropertyPage> page);
    // The tree's pictures, before the sheet runs: one beside every page, the
    // other beside a node that has no page of its own.
    void SetTreeImages(const wxBitmap& page, const wxBitmap& node);

    int ShowModal() override;

    void SetWizardButtons(unsigned) override {}
    void OnPageModified() override;
    void ShowPage(CKdPropertyPage& page) override;

    static XrcLayout LayoutLookups();

private:
    void Press(Button button) override;
    void OnOK() override;
    bool ApplyPages();
    void BuildTree();
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);

    // The book position of each page.
    std::vector<int> positions_;
    bool hasImages_ = false;
};
