#pragma once
// Window 217, "Новые телевизионные программы и анонсы": the channels that
// received programmes with their days, and the sources that delivered them.
// The window takes the frame's notices over and owns them.

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "dialogs/CKdAlertDialog.h"
#include "ui/XrcLayout.h"

class CKdUpdate;
class wxImageList;

class CKdProgramsAlertDialog : public CKdAlertDialog {
public:
    static inline const XrcControl<wxTreeCtrl> kTree {"ID_1147"};
    static inline const XrcControl<wxTextCtrl> kSources {"ID_1051"};

    CKdProgramsAlertDialog(wxWindow* parent, AlertWindowHost& host, std::vector<std::unique_ptr<CKdUpdate>> notices,
                           const std::vector<std::uint32_t>& sources, ClosedHandler closed);
    ~CKdProgramsAlertDialog() override;

    static XrcLayout LayoutLookups();

private:
    void OnOK() override { ReportClosed(); }

    std::vector<std::unique_ptr<CKdUpdate>> notices_;
    std::unique_ptr<wxImageList> images_;
};
