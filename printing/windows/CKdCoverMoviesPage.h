#pragma once
// Page 292 of the cover wizard: the films of the cover (CoverFilmList) with
// showing one in the encyclopedia, taking one out, moving them up and down,
// and the disc title. Showing a film, or taking out the last one, ends the
// wizard without a cover.

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "printing/CoverFilmList.h"
#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/ExportWizardServices.h"

struct CoverParams;

class CKdCoverMoviesPage : public CKdExportWizardPage {
public:
    static constexpr int kId = 292;
    static inline const XrcControl<wxListBox> kFilms {"ID_1331"};
    static inline const XrcControl<wxButton> kGoTo {"ID_1501"};
    static inline const XrcControl<wxButton> kRemove {"ID_1502"};
    static inline const XrcControl<wxButton> kUp {"ID_1043"};
    static inline const XrcControl<wxButton> kDown {"ID_1503"};
    static inline const XrcControl<wxTextCtrl> kTitle {"ID_1023"};

    // The list follows the record's films; both are borrowed.
    CKdCoverMoviesPage(CoverParams& params, CoverFilmList& films, const ExportWizardServices& services);

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnQueryCancel() override;

private:
    void FillList();
    void EnableButtons();
    void OnGoTo();
    void OnRemove();
    // Ends the wizard as cancelled without the question.
    void CloseCancelled();

    CoverParams& params_;
    CoverFilmList& films_;
    const ExportWizardServices& services_;
    bool closing_ = false;
};
