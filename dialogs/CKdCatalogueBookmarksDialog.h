#pragma once
// Dialog 283, "Закладки": the bookmarks under the persons, festivals and
// films encyclopedias (BookmarkTree holds the rules); a bookmark is shown
// or deleted from its node. "Запомнить" (and showing one) keeps the list
// in the tree's order without the deleted bookmarks; "Отменить" leaves the
// list as it was.

#include <memory>
#include <optional>

#include <wx/button.h>
#include <wx/treectrl.h>

#include "dialogs/logic/BookmarkTree.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdCatalogue;

class CKdCatalogueBookmarksDialog : public CKdDialog {
public:
    static inline const XrcControl<wxTreeCtrl> kTree {"ID_1379"};
    static inline const XrcControl<wxButton> kShow {"ID_1378"};
    static inline const XrcControl<wxButton> kDelete {"ID_1377"};

    // Without an encyclopedia the bookmarks get no film nodes.
    CKdCatalogueBookmarksDialog(HistoryItemList& bookmarks, CKdCatalogue* catalogue, wxWindow* parent);
    ~CKdCatalogueBookmarksDialog() override;

    // Runs the dialog modally on the list.
    static BookmarksResult Run(HistoryItemList& bookmarks, CKdCatalogue* catalogue, wxWindow* parent);

    const BookmarkTree& GetModel() const { return model_; }
    // The bookmark to show once the dialog has ended.
    const std::optional<CKdHistoryItem>& GetChosen() const { return chosen_; }

    static XrcLayout LayoutLookups();

private:
    // The bookmark of the selected node; none for a root or no selection.
    std::optional<std::size_t> Selected() const;
    void FillTree();
    void SetButtons();
    void OnShow();
    void OnDelete();
    void OnOK() override;

    HistoryItemList& bookmarks_;
    BookmarkTree model_;
    std::unique_ptr<wxImageList> images_;
    std::optional<CKdHistoryItem> chosen_;
};
