/*
 * Lends the films of the cover list to the wizard, then rebuilds the list from the origins the
 * film list reports.
 */
#include "shell/CoverCommand.h"

#include "core/RegistrySettings.h"
#include "printing/CoverFilmList.h"
#include "printing/CoverParams.h"
#include "shell/CKdApp.h"

namespace rs = RegistrySettings;

bool CoverCommand::Run(CKdApp& app, const Wizard& wizard)
{
    CKdApp::ItemList& list = app.GetCoverList();
    bool filledNow = false;
    if (list.empty()) {
        const CKdHistoryItem* shown = app.GetHistory().Newest();
        if (shown == nullptr)
            return false;
        // The list owns its items, so it gets a copy of the history's place.
        list.push_back(std::make_unique<CKdHistoryItem>(*shown));
        filledNow = true;
    }
    CoverParams params;
    params.Catalogue = app.GetCatalogue().get();
    for (const auto& entry : list)
        params.Films.push_back(entry->GetMovie());
    params.Title = rs::CoverTitle.Read(app.GetSettings());
    CoverFilmList films(params);
    const bool finished = wizard(params, films);

    CKdApp::ItemList kept;
    // Origins index the old list: 2, 0 keeps the third item, then the first, and drops the rest.
    for (const std::size_t origin : films.GetOrigins())
        kept.push_back(std::move(list[origin]));
    list = std::move(kept);
    if (params.Written || (!finished && filledNow))
        list.clear();
    rs::CoverTitle.Write(app.GetSettings(), params.Title);
    return true;
}
