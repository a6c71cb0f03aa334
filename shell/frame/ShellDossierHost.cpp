/*
 * Answers the dossier pane's questions from the application and the document, and passes its
 * actions on to the shell, the views and the programme editing. Only the encyclopedia's adapter is
 * kept between calls; the rest is looked up each time. After an edit the grid, if there is one, is
 * brought up to date, and OnProgrammeEdited also marks the document as changed.
 */
#include "shell/frame/ShellDossierHost.h"

#include <cstdio>

#include "core/CKdTopic.h"
#include "shell/CKdApp.h"
#include "shell/CKdDocument.h"
#include "shell/frame/KadrumShell.h"
#include "views/CKdGridView.h"
#include "views/logic/CatalogueDossier.h"

ShellDossierHost::ShellDossierHost(KadrumShell& shell) : shell_(shell) {}

ShellDossierHost::~ShellDossierHost() = default;

const CKdKernel* ShellDossierHost::GetKernel() const { return shell_.GetApp().GetKernel().get(); }

CKdBase* ShellDossierHost::GetDatabase() const { return shell_.GetDocument().GetDatabase(); }

DossierCatalogue* ShellDossierHost::GetCatalogue() const
{
    CKdCatalogue* catalogue = shell_.GetApp().GetCatalogue().get();
    // The address of the open encyclopedia decides whether the adapter is still good. Another
    // address makes a new adapter and destroys the old one, so a pointer returned earlier must not
    // be kept across a change. Null drops the adapter and returns null.
    if (catalogue != catalogueOf_) {
        catalogue_ = catalogue == nullptr ? nullptr : std::make_unique<CatalogueDossier>(*catalogue);
        catalogueOf_ = catalogue;
    }
    return catalogue_.get();
}

int ShellDossierHost::GetViewMode() const { return shell_.GetApp().GetViewMode(); }

HtmlFolders ShellDossierHost::GetHtmlFolders() const { return shell_.GetApp().GetHtmlFolders(); }

std::string ShellDossierHost::GetCacheFolder() const { return shell_.GetApp().GetCacheFolder(); }

void ShellDossierHost::OpenEncyclopedia(std::uint8_t mode, std::int32_t index, int role)
{
    shell_.OpenEncyclopedia(mode, index, role);
}

void ShellDossierHost::SetNoArticleShown(bool none) { shell_.GetApp().GetHistory().SetNoArticleShown(none); }

void ShellDossierHost::RecordHistory(std::int32_t item, std::int32_t award)
{
    shell_.GetViews().RecordHistory(item, award);
}

bool ShellDossierHost::RunDossierDialog(CKdTopic& topic, const CKdReview*& review)
{
    // A separate variable is needed because a pointer to a const review can't be bound to the
    // reference EditDossier fills. It also leaves the caller's review untouched on cancel.
    CKdReview* chosen = nullptr;
    if (!shell_.GetProgrammeEditing().EditDossier(topic, chosen))
        return false;
    review = chosen;
    return true;
}

void ShellDossierHost::UpdateTitleCells(CKdTopic& topic)
{
    CKdGridView* grid = shell_.GetViews().GetGridView();
    if (grid == nullptr)
        return;
    // A topic with a film is updated through the film, otherwise through the topic itself.
    if (CKdMovie* film = topic.GetFilm())
        grid->GetLogic().UpdateMovieTitleCells(*film);
    else
        grid->GetLogic().UpdateProgrammeTitleCell(topic);
}

void ShellDossierHost::OnProgrammeEdited(CKdTopic& topic)
{
    if (CKdGridView* grid = shell_.GetViews().GetGridView()) {
        if (CKdMovie* film = topic.GetFilm())
            grid->GetLogic().RefreshProgrammeRow(film, true, true, false);
        else
            grid->GetLogic().RefreshProgrammeRow(&topic, true, true, false);
    }
    // Outside the grid test, because the edit counts even when no grid is open.
    shell_.GetDocument().SetModified();
}

void ShellDossierHost::LogPageFailure(const std::string& text) { std::fprintf(stderr, "Kadrum: %s\n", text.c_str()); }
