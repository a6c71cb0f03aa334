#pragma once
// What the document asks of its three views (navigation tree, programme grid,
// dossier pane) after it changed the database. The window side implements
// it; every call comes on the user-interface thread.

#include <vector>

class CKdMovie;
class CKdTopic;
class CKdUnit;

class DocumentViews {
public:
    virtual ~DocumentViews() = default;

    // Before another database takes over: the tree writes its mode, the grid
    // its column layout.
    virtual void SaveTreeMode() = 0;
    virtual void SaveColumnLayout() = 0;

    // The dossier pane. Null: no programme.
    virtual CKdTopic* GetShownProgramme() const = 0;
    virtual void ShowProgramme(CKdTopic* topic) = 0;
    // Empties every pane.
    virtual void BlankDossier() = 0;
    // Keeps the programme or encyclopedia item shown and shows no programme;
    // RestoreDossier shows the kept programme again, else the kept item.
    virtual void RememberDossier() = 0;
    virtual void RestoreDossier() = 0;

    // The tree shows the channel-days a merge touched.
    virtual void RefreshAfterMerge(const std::vector<CKdUnit*>& touched) = 0;
    // The grid redraws the rows of the film's programmes.
    virtual void RefreshFilmRows(CKdMovie& film) = 0;
    // The tree rebuilds for its current mode; the grid refills around the
    // programme (null: where it was).
    virtual void RebuildTree() = 0;
    virtual void RefillGrid(CKdTopic* around) = 0;
};
