#pragma once
// Window 279, "Статистика заполнения Энциклопедии": the encyclopedia's
// counts as a page of the design's style sheet.

#include <memory>

#include "core/HtmlDocument.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdCatalogue;
class WebViewPane;

class CKdCatalogueStatisticsDialog : public CKdDialog {
public:
    CKdCatalogueStatisticsDialog(CKdCatalogue& catalogue, const HtmlFolders& folders, wxWindow* parent);
    ~CKdCatalogueStatisticsDialog() override;

    const WebViewPane& GetBrowser() const { return *browser_; }

    static XrcLayout LayoutLookups();

private:
    std::unique_ptr<WebViewPane> browser_;
};
