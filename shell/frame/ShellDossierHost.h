/*
 * Gives the dossier pane access to the kernel, database, encyclopedia and folders without tying it
 * to the shell's classes. It holds a reference to the shell, which must outlive it, and an adapter
 * for the open encyclopedia that GetCatalogue makes on demand.
 */
#pragma once
// The dossier pane's view of the running program.

#include <memory>

#include "views/logic/DossierHost.h"

class CatalogueDossier;
class CKdCatalogue;
class KadrumShell;

class ShellDossierHost : public DossierHost {
public:
    explicit ShellDossierHost(KadrumShell& shell);
    // Defined in the source file, where CatalogueDossier is complete, as the unique_ptr needs for
    // deleting it.
    ~ShellDossierHost() override;

    const CKdKernel* GetKernel() const override;
    CKdBase* GetDatabase() const override;
    DossierCatalogue* GetCatalogue() const override;
    int GetViewMode() const override;
    HtmlFolders GetHtmlFolders() const override;
    std::string GetCacheFolder() const override;
    void OpenEncyclopedia(std::uint8_t mode, std::int32_t index, int role) override;
    void SetNoArticleShown(bool none) override;
    void RecordHistory(std::int32_t item, std::int32_t award) override;
    bool RunDossierDialog(CKdTopic& topic, const CKdReview*& review) override;
    void UpdateTitleCells(CKdTopic& topic) override;
    void OnProgrammeEdited(CKdTopic& topic) override;
    void LogPageFailure(const std::string& text) override;

private:
    KadrumShell& shell_;
    // Made again whenever another encyclopedia is open.
    mutable std::unique_ptr<CatalogueDossier> catalogue_;
    // Used only for comparing addresses, never to reach the encyclopedia.
    mutable const CKdCatalogue* catalogueOf_ = nullptr;
};
