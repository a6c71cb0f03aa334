/*
 * Shows a page of encyclopedia statistics in a browser pane; the page is built once, in the
 * constructor, before the window is shown.
 */
#include "dialogs/CKdCatalogueStatisticsDialog.h"

#include <wx/utils.h>

#include "dialogs/DialogsXrc.h"
#include "dialogs/WebViewPane.h"
#include "dialogs/logic/CatalogueStatisticsPage.h"
#include "ui/DialogFit.h"

namespace {

constexpr const char* kResource = "dlg_279";

} // namespace

CKdCatalogueStatisticsDialog::CKdCatalogueStatisticsDialog(CKdCatalogue& catalogue, const HtmlFolders& folders,
                                                           wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, kResource, "usage_catalogue_statistics.htm")
{
    // The busy cursor lasts until the constructor returns, which covers building the page.
    const wxBusyCursor busy;
    browser_ = std::make_unique<WebViewPane>(*this, "ID_1133");
    browser_->SetBaseFolder(folders.design);
    browser_->Clear();
    // When no page comes back, the pane stays as Clear left it and the dialog still opens.
    if (const std::optional<std::string> page = CatalogueStatisticsPage::Html(catalogue, folders))
        browser_->WriteDocument(*page);
    FitDialog(*this);
    CentreOnParent();
}

// Defaulted here, where WebViewPane is a complete type, as destroying it through browser_
// requires.
CKdCatalogueStatisticsDialog::~CKdCatalogueStatisticsDialog() = default;

XrcLayout CKdCatalogueStatisticsDialog::LayoutLookups() { return {&LoadDialogsXrc, kResource, "wxDialog", {}}; }
