#pragma once
// What the dossier pane needs of the running program: the kernel, the open
// database and encyclopedia, the view mode, the folders of its pages, the
// encyclopedia lists its links open, the navigation history, the programme
// dossier dialog and what follows an edit there. The shell implements it;
// tests use a fake. Texts are Windows-1251.

#include <cstdint>
#include <string>

#include "core/HtmlDocument.h"

class CKdBase;
class CKdKernel;
class CKdReview;
class CKdTopic;
class DossierCatalogue;

class DossierHost {
public:
    virtual ~DossierHost() = default;

    virtual const CKdKernel* GetKernel() const = 0;
    virtual CKdBase* GetDatabase() const = 0;
    // Null while no encyclopedia is open.
    virtual DossierCatalogue* GetCatalogue() const = 0;
    // 0 programmes, 1 to 4 the encyclopedia modes.
    virtual int GetViewMode() const = 0;
    virtual HtmlFolders GetHtmlFolders() const = 0;
    // Where review pages are exported, with its separator.
    virtual std::string GetCacheFolder() const = 0;

    // A link of a page: the main window shows the encyclopedia list.
    virtual void OpenEncyclopedia(std::uint8_t mode, std::int32_t index, int role) = 0;
    virtual void SetNoArticleShown(bool none) = 0;
    // The tree's place becomes the newest of the navigation history.
    virtual void RecordHistory(std::int32_t item, std::int32_t award) = 0;

    // The programme dossier dialog; true on OK, with the review it showed
    // (null none).
    virtual bool RunDossierDialog(CKdTopic& topic, const CKdReview*& review) = 0;
    // After an edit there: the grid's title cells of the programme or of
    // every programme of its film, before the pane shows it again.
    virtual void UpdateTitleCells(CKdTopic& topic) = 0;
    // Then the grid's rows of it, and the document is modified.
    virtual void OnProgrammeEdited(CKdTopic& topic) = 0;

    // A page could not be made; the text says which and why.
    virtual void LogPageFailure(const std::string& text) = 0;
};
