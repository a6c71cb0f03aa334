#pragma once
// Window 279, "Статистика заполнения Энциклопедии": the encyclopedia's
// counts as a page of the design's style sheet.

#include <memory>

#include "core/HtmlDocument.h"
#include "dialogs/CKdDialog.h"
#include "dialogs/XrcLayout.h"

class CKdCatalogue;
class CKdWebBrowser;

class CKdCatalogueStatisticsDialog : public CKdDialog {
public:
    CKdCatalogueStatisticsDialog(CKdCatalogue& catalogue, const HtmlFolders& folders, wxWindow* parent);
    ~CKdCatalogueStatisticsDialog() override;

    const CKdWebBrowser& GetBrowser() const { return *browser_; }

    static XrcLayout LayoutLookups();

private:
    std::unique_ptr<CKdWebBrowser> browser_;
};
