#pragma once
// Dialog 227, "Загрузка телевизионных программ": before a download of
// programmes started by hand, how the sources are searched: fast, thorough,
// or on one site chosen from a list (ProgrammeLoadMode holds the rules).
// "Загрузить" edits the sources' next-try times with the jobs paused.

#include <cstdint>
#include <vector>

#include <wx/choice.h>
#include <wx/radiobut.h>

#include "dialogs/logic/ProgrammeLoadMode.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdKernel;
class ProcessCommands;

class CKdLoadProgramsDialog : public CKdDialog {
public:
    static inline const XrcControl<wxRadioButton> kFast {"ID_1195"};
    static inline const XrcControl<wxRadioButton> kThorough {"ID_1196"};
    static inline const XrcControl<wxRadioButton> kOneSite {"ID_1197"};
    static inline const XrcControl<wxChoice> kSites {"ID_1052"};

    CKdLoadProgramsDialog(CKdKernel& kernel, ProcessCommands& processes, wxWindow* parent);

    // After "Загрузить".
    ProgrammeLoadMode::Mode GetMode() const { return mode_; }

    static XrcLayout LayoutLookups();

private:
    ProgrammeLoadMode::Mode ReadMode() const;
    void OnOK() override;

    CKdKernel& kernel_;
    ProcessCommands& processes_;
    std::vector<ProgrammeLoadMode::Site> sites_;
    ProgrammeLoadMode::Mode mode_ = ProgrammeLoadMode::Fast;
};
