#pragma once
// What the programme grid asks of the dossier pane: show a programme (null:
// none) or, when none is in focus, the overview of the list, forget the hit
// of a text search, and which programme it shows. The dossier view
// implements it.

#include <cstdint>

#include "views/logic/DossierOverview.h"

namespace kd {
class SerialObject;
}
class CKdTopic;

class ProgrammeDossier {
public:
    virtual ~ProgrammeDossier() = default;

    virtual void ShowProgrammeDossier(CKdTopic* topic) = 0;
    // Shown while no programme is; a programme shown puts it away.
    virtual void ShowOverview(const DossierOverview& overview) = 0;
    // The object a text search found (null: none).
    virtual void SetSearchHit(const kd::SerialObject* hit) = 0;
    virtual CKdTopic* GetProgramme() const = 0;
    // The encyclopedia lists' row: its film (a film record) and the award
    // it stands for (-1 none); -1 for both clears the pane.
    virtual void ShowCatalogueItem(std::int32_t film, std::int32_t award) = 0;
};
