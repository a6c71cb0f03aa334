#pragma once
// Window 516, "Досье": what the program knows of the film behind one
// programme, on the pages "Обзор" (titles, year, series, directors,
// countries), "Анонсы и рецензии" (only when the film has any: each shown in
// the browser, deleted on OK) and "Комментарии" (for the film and for this
// showing). Nothing is stored before "Запомнить"; a year or series the film
// cannot hold is refused with a message, the dialog staying open with every
// edit. "Перейти" chooses a review for the dossier pane and stores as
// "Запомнить" does.

#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/simplebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "core/HtmlDocument.h"
#include "dialogs/logic/DossierModel.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class WebViewPane;
class TabStrip;
class wxImageList;

class CKdTopicPropertyDialog : public CKdDialog {
public:
    static inline const XrcControl<wxSimplebook> kPages {"ID_PAGES"};
    static inline const XrcControl<wxComboBox> kRussianTitle {"ID_1023"};
    static inline const XrcControl<wxComboBox> kNativeTitle {"ID_1024"};
    static inline const XrcControl<wxComboBox> kYear {"ID_1027"};
    static inline const XrcControl<wxTextCtrl> kSeries {"ID_1218"};
    static inline const XrcControl<wxListBox> kDirectors {"ID_1092"};
    static inline const XrcControl<wxButton> kAddDirector {"ID_1221"};
    static inline const XrcControl<wxButton> kEditDirector {"ID_1222"};
    static inline const XrcControl<wxButton> kDeleteDirector {"ID_1223"};
    static inline const XrcControl<wxListBox> kAllCountries {"ID_1089"};
    static inline const XrcControl<wxButton> kChooseCountry {"ID_1076"};
    static inline const XrcControl<wxButton> kDropCountry {"ID_1077"};
    static inline const XrcControl<wxListBox> kChosenCountries {"ID_1090"};
    static inline const XrcControl<wxStaticText> kSourceLine {"ID_1051"};
    static inline const XrcControl<wxTreeCtrl> kReviews {"ID_1190"};
    static inline const XrcControl<wxButton> kGoTo {"ID_1192"};
    static inline const XrcControl<wxButton> kDeleteReview {"ID_1191"};
    static inline const XrcControl<wxButton> kDeleteAll {"ID_1194"};
    static inline const XrcControl<wxTextCtrl> kFilmComment {"ID_1311"};
    static inline const XrcControl<wxTextCtrl> kTopicComment {"ID_1312"};

    // The folders: the pages of the browser and the cache folder the review
    // pages are written into (Windows-1251, ending in a separator).
    struct Folders {
        HtmlFolders html;
        std::string cache;
    };

    CKdTopicPropertyDialog(CKdTopic& topic, const CKdKernel& kernel, CKdBase& database, Folders folders,
                           wxWindow* parent);
    ~CKdTopicPropertyDialog() override;

    // The review "Перейти" chose; null otherwise.
    CKdReview* GetChosenReview() const { return chosen_; }
    TabStrip& GetTabStrip() const { return *tabs_; }
    // Shows the tab's page, as a click on it does.
    void ShowTab(int index);

    static XrcLayout LayoutLookups();

private:
    class ReviewData;
    void FillOverview();
    void FillReviews();
    void ShowPage();
    void ShowSelectedReview();
    CKdReview* SelectedReview() const;
    void MoveCountry(bool choose);
    void EditDirector(bool add);
    void DeleteDirector();
    void DeleteReview();
    void DeleteAllReviews();
    void GoTo();
    // Reads the controls into the model and checks them; false (told) when
    // refused.
    bool TakeEdits();
    void OnOK() override;

    DossierModel model_;
    const CKdKernel& kernel_;
    CKdBase& database_;
    Folders folders_;
    std::unique_ptr<WebViewPane> browser_;
    TabStrip* tabs_ = nullptr;
    std::unique_ptr<wxImageList> images_;
    std::string emptyPage_;
    std::string reviewStyle_;
    long exported_ = 0;
    CKdReview* chosen_ = nullptr;
    wxTreeItemId announcements_;
    wxTreeItemId reviews_;
};
