#pragma once
// Page 209 of the new-database wizard: a new personal database, the
// corporate one or an existing file, and the file's path. The corporate
// choice is offered while the kernel allows a common database and is chosen
// at first either way; Next decides the path (DatabaseFileChoice), asks
// before a new database replaces a file that exists (unless the save dialog
// of ">>" asked about that path), and goes straight to the last page when a
// file is to be opened.

#include <string>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "options/CKdCreateWizardPage.h"

class CKdCreateFilePage : public CKdCreateWizardPage {
public:
    static constexpr int kId = 209;
    static inline const XrcControl<wxRadioButton> kPersonal {"ID_1144"};
    static inline const XrcControl<wxRadioButton> kCorporate {"ID_1147"};
    static inline const XrcControl<wxRadioButton> kExisting {"ID_1148"};
    // The radios' descriptions, which choose them as well.
    static inline const XrcControl<wxStaticText> kPersonalText {"ID_1583"};
    static inline const XrcControl<wxStaticText> kCorporateText {"ID_1584"};
    static inline const XrcControl<wxStaticText> kExistingText {"ID_1585"};
    static inline const XrcControl<wxTextCtrl> kPath {"ID_1145"};
    static inline const XrcControl<wxButton> kBrowse {"ID_1146"};

    CKdCreateFilePage(CreateWizardContext& context, const NewDatabaseWizardServices& services);

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;

private:
    int Radio() const;
    void OnChoice();
    void OnBrowse();

    int radio_ = -1;
    // The path the save dialog already asked about replacing.
    std::string confirmed_;
};
