#pragma once
// Window 191, "Автоматическое выделение передач": how the open database
// selects programmes automatically, on seven tabs under one page area (the
// tab strip at the bottom): the general criteria, the categories, the
// festivals, the directors, the films, the topics and the strings. The
// dialog works on its own copy; "Запомнить" writes it into the database and
// the kernel's category flags and marks the encyclopedia, and needs one
// chosen category. The caller pauses the jobs while it is open.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/simplebook.h>
#include <wx/treectrl.h>

#include "dialogs/AusEntryEditors.h"
#include "dialogs/logic/AutoSelectSettings.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdBase;
class CKdCatalogue;
class CKdKernel;
class TabStrip;
class wxImageList;

class CKdAutoSelectDialog : public CKdDialog {
public:
    enum Tab { kGeneral, kCategories, kFestivals, kDirectors, kMovies, kTopics, kStrings, kTabCount };

    static inline const XrcControl<wxSimplebook> kPages {"ID_PAGES"};
    static inline const XrcControl<wxTreeCtrl> kAvailableCategories {"ID_1285"};
    static inline const XrcControl<wxTreeCtrl> kChosenCategories {"ID_1284"};
    static inline const XrcControl<wxTreeCtrl> kAvailableTopics {"ID_1282"};
    static inline const XrcControl<wxTreeCtrl> kChosenTopics {"ID_1283"};
    static inline const XrcControl<wxCheckListBox> kFestivalList {"ID_1224"};
    static inline const XrcControl<wxListBox> kDirectorLines {"ID_1128"};
    static inline const XrcControl<wxListBox> kMovieLines {"ID_1130"};
    static inline const XrcControl<wxListBox> kStringLines {"ID_1127"};
    static inline const XrcControl<wxButton> kCategoryToChosen {"ID_1076"};
    static inline const XrcControl<wxButton> kCategoryToAvailable {"ID_1077"};
    static inline const XrcControl<wxButton> kTopicToChosen {"ID_1076_TOPICS"};
    static inline const XrcControl<wxButton> kTopicToAvailable {"ID_1077_TOPICS"};
    static inline const XrcControl<wxButton> kSelectAll {"ID_6"};
    static inline const XrcControl<wxButton> kClearMarks {"ID_7"};
    static inline const XrcControl<wxButton> kAdd {"ID_3"};
    static inline const XrcControl<wxButton> kChange {"ID_4"};
    static inline const XrcControl<wxButton> kRemove {"ID_5"};
    static inline const XrcControl<wxButton> kImport {"ID_1124"};
    static inline const XrcControl<wxButton> kExport {"ID_1125"};
    static inline const XrcControl<wxButton> kClear {"ID_1129"};

    // Without an encyclopedia no festival and no topic is offered, and the
    // topics and festivals kept are none. Exchange files are looked for in
    // the catalogues folder (Windows-1251).
    CKdAutoSelectDialog(CKdKernel& kernel, CKdBase& database, CKdCatalogue* catalogue, AusEntryEditors editors,
                        std::string cataloguesFolder, wxWindow* parent);
    ~CKdAutoSelectDialog() override;

    TabStrip& GetTabStrip() const { return *tabStrip_; }
    // Shows the tab's page and refreshes the buttons.
    void ShowTab(int tab);
    int GetTab() const { return tab_; }
    const AutoSelectSettings& GetSettings() const { return settings_; }

    static XrcLayout LayoutLookups();

private:
    using List = AutoSelectSettings::List;

    void OnOK() override;
    void RefreshButtons();
    void OnTreeSelection(wxTreeEvent& event);
    void MakeImages();
    void FillTree(wxTreeCtrl& tree, const TwoLevelTree& model, bool categories);
    void FillTrees(bool categories);
    void FillFestivals();
    void FillLines(List list, std::optional<std::size_t> selected);
    wxCheckBox& CriteriaBox(std::size_t index) const;
    void ShowBoxes();
    void TakeBoxes();
    void Move(bool categories, bool toChosen);
    void SelectAll(bool checked);
    std::optional<List> CurrentList() const;
    wxListBox& LinesBox(List list) const;
    // The line edited in its editor, a new one without a line; none on
    // cancel.
    std::optional<std::string> EditLine(List list, const std::optional<std::string>& line);
    void AddLine();
    void ChangeLine();
    // "Импорт..." merges an exchange file's lines into the lists,
    // "Экспорт..." writes the lists as they stand.
    void Exchange(bool import);
    void RemoveLine();
    void ClearLines();
    void Place(List list, const AutoSelectLineList::Placement& placement);

    CKdKernel& kernel_;
    CKdBase& database_;
    CKdCatalogue* catalogue_;
    AusEntryEditors editors_;
    std::string cataloguesFolder_;
    AutoSelectSettings settings_;
    TabStrip* tabStrip_ = nullptr;
    int tab_ = kGeneral;
    std::unique_ptr<wxImageList> images_;
    // The image of each category id in the list, -1 for none.
    std::vector<int> categoryImages_;
};
