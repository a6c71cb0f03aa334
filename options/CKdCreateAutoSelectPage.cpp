/*
 * Lists the catalogue files with check boxes and carries the choice to and from the wizard's
 * context. The list is filled once, so later visits show the boxes as they were left.
 */
#include "options/CKdCreateAutoSelectPage.h"

#include "ui/WxText.h"

CKdCreateAutoSelectPage::CKdCreateAutoSelectPage(CreateWizardContext& context,
                                                 const NewDatabaseWizardServices& services)
    : CKdCreateWizardPage(kId, kPreferencesHeader, context, services)
{
}

bool CKdCreateAutoSelectPage::OnSetActive()
{
    CKdCreateWizardPage::OnSetActive();
    if (!files_) {
        // Without the exchange file service the list is empty, but it still counts as read.
        files_ = services_.exchangeFiles != nullptr
                     ? CatalogueFileList::Read(services_.catalogueFolder, *services_.exchangeFiles)
                     : CatalogueFileList();
        const std::vector<bool> checked = files_->Checked(context_.catalogueFiles);
        wxCheckListBox& list = Control(kFiles);
        for (std::size_t i = 0; i < files_->GetItems().size(); ++i) {
            // Rows follow the order of GetItems, so a row number is also the index that Chosen
            // relies on.
            list.Append(ToWx(files_->GetItems()[i].title));
            list.Check(static_cast<unsigned>(i), checked[i]);
        }
    }
    return true;
}

bool CKdCreateAutoSelectPage::OnKillActive()
{
    std::vector<bool> checked;
    for (unsigned i = 0; i < Control(kFiles).GetCount(); ++i)
        checked.push_back(Control(kFiles).IsChecked(i));
    context_.catalogueFiles = files_->Chosen(checked);
    return true;
}
