/*
 * Turns the choice of search mode into changed source times through ProgrammeLoadMode. The
 * constructor lists the sites in the order of sites_, so a line number of the choice is also an
 * index into that vector. ReadMode reads the radio buttons both for enabling the site list and for
 * the final confirmation.
 */
#include "dialogs/CKdLoadProgramsDialog.h"

#include <optional>

#include <wx/sizer.h>

#include "core/ShowMessageBox.h"
#include "core/TvDate.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "loading/PausedProcesses.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

CKdLoadProgramsDialog::CKdLoadProgramsDialog(CKdKernel& kernel, ProcessCommands& processes, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, "dlg_227", dialog_texts::kLoadProgramsHelp), kernel_(kernel),
      processes_(processes), sites_(ProgrammeLoadMode::Sites(kernel))
{
    wxChoice& sites = Control(kSites);
    for (const ProgrammeLoadMode::Site& site : sites_)
        sites.Append(ToWx(site.title));
    if (!sites_.empty())
        sites.SetSelection(0);
    Control(kFast).SetValue(true);
    sites.Enable(false);
    // The three buttons share one handler, which asks ReadMode for the new state instead of
    // relying on which button sent the event.
    for (const auto* radio : {&kFast, &kThorough, &kOneSite})
        Control(*radio).Bind(wxEVT_RADIOBUTTON,
                             [this](wxCommandEvent&) { Control(kSites).Enable(ReadMode() == ProgrammeLoadMode::OneSite); });
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

ProgrammeLoadMode::Mode CKdLoadProgramsDialog::ReadMode() const
{
    if (Control(kOneSite).GetValue())
        return ProgrammeLoadMode::OneSite;
    return Control(kThorough).GetValue() ? ProgrammeLoadMode::Thorough : ProgrammeLoadMode::Fast;
}

void CKdLoadProgramsDialog::OnOK()
{
    mode_ = ReadMode();
    const int chosen = Control(kSites).GetSelection();
    std::optional<std::uint32_t> site;
    if (chosen != wxNOT_FOUND)
        site = sites_[static_cast<std::size_t>(chosen)].id;
    // Reached when sites_ is empty, as nothing could be preselected then. The other modes go on
    // without a site.
    if (mode_ == ProgrammeLoadMode::OneSite && !site) {
        ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kNoSiteChosen), kMbIconExclamation);
        return;
    }
    {
        // The programme job reads the times while it runs.
        const PausedProcesses paused(processes_);
        // The block ends right after this call, so the pause object is gone before the dialog
        // closes.
        ProgrammeLoadMode::Apply(kernel_, mode_, site, CurrentTime());
    }
    EndDialog(wxID_OK);
}

XrcLayout CKdLoadProgramsDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, "dlg_227", "wxDialog", {kFast, kThorough, kOneSite, kSites}};
}
