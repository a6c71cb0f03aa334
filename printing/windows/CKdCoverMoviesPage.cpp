/*
 * Lets the user arrange the cover's films and name the disc. CoverFilmList holds the films, the
 * selection and the rules for what is allowed; the page forwards each action to it and then
 * redraws from it. The title lives in the edit box while the page is shown, and is loaded on entry
 * and stored on leaving.
 */
#include "printing/windows/CKdCoverMoviesPage.h"

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"
#include "printing/CoverParams.h"
#include "ui/WxText.h"

CKdCoverMoviesPage::CKdCoverMoviesPage(CoverParams& params, CoverFilmList& films, const ExportWizardServices& services)
    : CKdExportWizardPage(kId, {"Какие фильмы должны попадать в выборку?",
                                "Проверьте список фильмов, описания которых будут на обложке.", 44},
                          WizardButtons::kNext),
      params_(params), films_(films), services_(services)
{
}

void CKdCoverMoviesPage::OnInitDialog()
{
    // A click changes only the selection, so the buttons are updated without refilling the list.
    Control(kFilms).Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        films_.Select(Control(kFilms).GetSelection());
        EnableButtons();
    });
    Control(kGoTo).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGoTo(); });
    Control(kRemove).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    Control(kUp).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The list is rebuilt after a move, and FillList takes the selection back from the film
        // list.
        films_.MoveUp();
        FillList();
    });
    Control(kDown).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        films_.MoveDown();
        FillList();
    });
}

bool CKdCoverMoviesPage::OnSetActive()
{
    CKdExportWizardPage::OnSetActive();
    // Each visit starts at the first film, whatever was selected before; this must precede
    // FillList, which shows the selection.
    films_.Select(0);
    FillList();
    Control(kTitle).ChangeValue(ToWx(params_.Title));
    return true;
}

void CKdCoverMoviesPage::FillList()
{
    wxListBox& list = Control(kFilms);
    list.Clear();
    for (std::size_t i = 0; i < films_.Size(); ++i)
        list.Append(ToWx(films_.LineText(i)));
    if (films_.GetSelection() >= 0)
        list.SetSelection(films_.GetSelection());
    EnableButtons();
}

void CKdCoverMoviesPage::EnableButtons()
{
    Control(kGoTo).Enable(films_.CanGoTo());
    Control(kRemove).Enable(films_.CanRemove());
    Control(kUp).Enable(films_.CanMoveUp());
    Control(kDown).Enable(films_.CanMoveDown());
}

void CKdCoverMoviesPage::OnGoTo()
{
    if (!films_.CanGoTo())
        return;
    // The callback is optional; the wizard closes even when none is set.
    if (services_.showCoverFilm)
        services_.showCoverFilm(films_.SelectedOrigin());
    CloseCancelled();
}

void CKdCoverMoviesPage::OnRemove()
{
    if (!films_.CanRemove())
        return;
    if (ShowMessageBox(kd::Utf8ToCp1251(films_.RemovalQuestion()), kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    films_.RemoveSelection();
    // A cover without films makes no sense here, so removing the last one closes the wizard
    // instead of showing an empty list.
    if (films_.Size() == 0) {
        CloseCancelled();
        return;
    }
    FillList();
}

void CKdCoverMoviesPage::CloseCancelled()
{
    // Set before the button press, because OnQueryCancel reads it to let the cancel through
    // without asking.
    closing_ = true;
    PressButton(PageSheet::Button::Cancel);
}

bool CKdCoverMoviesPage::OnQueryCancel() { return closing_ || CKdExportWizardPage::OnQueryCancel(); }

bool CKdCoverMoviesPage::OnKillActive()
{
    // Runs for Back as well as Next, so the title survives both, and it is never refused.
    params_.Title = FromWx(Control(kTitle).GetValue());
    return true;
}
