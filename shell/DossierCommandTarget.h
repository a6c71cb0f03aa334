#pragma once
// The dossier pane as the application and document commands reach it. The
// pane implements it; every call comes on the user-interface thread.

#include "shell/CommandState.h"

class DossierCommandTarget {
public:
    virtual ~DossierCommandTarget() = default;

    virtual void ShowDossierDialog() = 0;
    // Enabled when a programme is shown in the programme mode.
    virtual CommandState OnUpdateDossier() const = 0;
    // The digit keys: the pane takes 32839 from the number, so 32839 (the
    // key 1) is the first tab and 32838 (the key 0) none.
    virtual void SelectTabByCommand(int number) = 0;
    virtual void RefreshCurrentPane() = 0;
    virtual void RecalcLayout() = 0;
    virtual void ReloadStyleSheets() = 0;
    // Whether the pane shows a film of the encyclopedia.
    virtual bool ShowsCatalogueFilm() const = 0;
};
