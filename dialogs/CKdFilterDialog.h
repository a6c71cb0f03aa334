#pragma once
// Dialog 185, "Редактирование фильтра": one filter's title and view mode,
// its grid columns, the criteria lists with their exclude switches, the
// text patterns, the year limits and the honours, a notebook page per tab.
// Each list is a pair of trees, what may still be chosen on the left and
// what is chosen on the right, with arrows between them. FilterEditorModel
// holds the rules; the filter changes only when the user confirms. Export
// filters have no columns tab and no honours.

#include <array>
#include <cstdint>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "dialogs/FilterEditorArt.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"
#include "views/SpacedTreeCtrl.h"
#include "views/logic/FilterEditorModel.h"

class CKdBase;
class CKdKernel;

class CKdFilterDialog : public CKdDialog {
public:
    // The controls of a page with a pair of lists; on the columns page the
    // check box is the one that hides the channel column, on the others the
    // exclude switch.
    struct PairPage {
        int page;
        XrcControl<SpacedTreeCtrl> available;
        XrcControl<SpacedTreeCtrl> chosen;
        XrcControl<wxButton> choose;
        XrcControl<wxButton> back;
        XrcControl<wxStaticText> left;
        XrcControl<wxStaticText> right;
        XrcControl<wxCheckBox> check;
    };
    struct Honour {
        XrcControl<wxCheckBox> box;
        std::uint32_t bit;
    };

    static inline const XrcControl<wxTextCtrl> kTitle {"ID_1075"};
    static inline const XrcControl<wxChoice> kMode {"ID_1295"};
    static inline const XrcControl<wxNotebook> kTabs {"ID_1009"};
    static inline const XrcControl<wxButton> kColumnUp {"ID_3"};
    static inline const XrcControl<wxButton> kColumnDown {"ID_10"};
    static inline const XrcControl<wxListBox> kPatterns {"ID_1243"};
    static inline const XrcControl<wxButton> kAddPattern {"ID_1242"};
    static inline const XrcControl<wxButton> kEditPattern {"ID_1241"};
    static inline const XrcControl<wxButton> kRemovePattern {"ID_1240"};
    static inline const XrcControl<wxCheckBox> kExcludePatterns {"ID_1089"};
    static inline const XrcControl<wxStaticText> kPatternsLabel {"ID_1080_5"};
    static inline const XrcControl<wxPanel> kHonours {"ID_HONOURS"};
    // In the order of FilterEditorModel::YearMode and YearEdit.
    static inline const std::array<XrcControl<wxRadioButton>, 4> kYearModes {
        XrcControl<wxRadioButton>("ID_1306"), XrcControl<wxRadioButton>("ID_1298"),
        XrcControl<wxRadioButton>("ID_1299"), XrcControl<wxRadioButton>("ID_1300")};
    static inline const std::array<XrcControl<wxTextCtrl>, 4> kYears {
        XrcControl<wxTextCtrl>("ID_1301"), XrcControl<wxTextCtrl>("ID_1303"), XrcControl<wxTextCtrl>("ID_1304"),
        XrcControl<wxTextCtrl>("ID_1305")};
    static const std::array<Honour, 5> kHonourBoxes;
    static const std::array<PairPage, 7> kPairPages;
    // The panel of each page, by FilterEditorModel's page number.
    static const std::array<XrcControl<wxPanel>, FilterEditorModel::kPageCount> kPages;

    // The kernel and the database give the categories and the subscribed
    // channels; either may be absent. The filter must outlive the dialog.
    CKdFilterDialog(CKdFilter& filter, const CKdKernel* kernel, const CKdBase* database, bool noColumns,
                    wxWindow* parent);
    ~CKdFilterDialog() override;

    // Edits the filter in the dialog over the parent: true when the user
    // confirmed it.
    static bool Edit(CKdFilter& filter, const CKdKernel* kernel, const CKdBase* database, bool noColumns,
                     wxWindow* parent);

    const FilterEditorModel& GetModel() const { return model_; }

    static XrcLayout LayoutLookups();

private:
    void BuildTabs();
    void FillPair(const PairPage& pair);
    void UpdatePairButtons(const PairPage& pair);
    void Move(const PairPage& pair, bool choose);
    void MoveColumn(bool down);
    void OnModeChange();
    void OnYearMode(FilterEditorModel::YearMode mode);
    void FillPatterns();
    void UpdatePatternButtons();
    void EditPattern(bool add);
    void RemovePattern();
    void OnOK() override;

    CKdFilter& filter_;
    FilterEditorModel model_;
    // The pages are made by the layout and owned by the notebook, also while
    // their tabs are away.
    std::array<wxWindow*, FilterEditorModel::kPageCount> pages_ {};
    // The trees' pictures by page; the trees only borrow them.
    std::array<std::unique_ptr<FilterEditorArt>, FilterEditorModel::kPageCount> arts_;
};
