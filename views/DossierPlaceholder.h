#pragma once
// What the dossier pane shows while it shows no programme or film: a plain
// page in the window colours with the overview of the grid's list, its
// title in bold over its lines, the lines wrapped to the pane's width.

#include <wx/panel.h>

#include "views/logic/DossierOverview.h"

class wxStaticText;

class DossierPlaceholder : public wxPanel {
public:
    DossierPlaceholder(wxWindow* parent, wxWindowID id);

    void SetOverview(const DossierOverview& overview);
    const DossierOverview& GetOverview() const { return overview_; }

private:
    void Wrap();

    DossierOverview overview_;
    wxStaticText* title_ = nullptr;
    wxStaticText* lines_ = nullptr;
    int wrappedWidth_ = 0;
};
