/*
 * Rebuilds the context's festival and keyword lists from the catalogue's indexes; both are cleared
 * first, so a second call replaces the entries instead of doubling them.
 */
#include "options/EncyclopediaChoices.h"

#include "encyclopedia/CKdCatalogue.h"
#include "options/logic/CreateWizardContext.h"

void EncyclopediaChoices::Fill(CKdCatalogue& catalogue, CreateWizardContext& context)
{
    const CKdCatIndexes& indexes = catalogue.Indexes();
    context.festivals.clear();
    for (std::size_t i = 0; i < indexes.Festivals().size(); ++i) {
        const CKdCatFestival& festival = indexes.Festivals()[i];
        // The braces fill the entry by position, so a new field order in the context's type has to
        // be followed here.
        context.festivals.push_back({festival.Id(), festival.Group(), festival.FullTitle(), festival.Placement()});
    }
    context.keywords.clear();
    for (std::size_t i = 0; i < indexes.Keywords().size(); ++i)
        context.keywords.push_back({indexes.Keywords()[i].Name(), indexes.Keywords()[i].Group()});
}
