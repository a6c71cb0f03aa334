#pragma once
// The order of the new-database wizard's ten pages and where Next and Back
// lead from each: an existing file goes straight to the last page and back,
// the brief form skips the detailed pages, and the first detailed page hands
// the preferences back to the presets when left backwards. Answers follow the
// page conventions: 0 the neighbouring page, else the number of the page.

#include <array>

#include "options/logic/CreateWizardContext.h"

class NewDatabaseFlow {
public:
    enum Page {
        kFile = 209,
        kChannels = 228,
        kBrief = 254,
        kHits = 246,
        kEpochs = 247,
        kCultures = 248,
        kFestivals = 244,
        kCatalogueFiles = 210,
        kTopics = 249,
        kLast = 213,
    };
    static constexpr std::array<int, 10> kOrder {kFile,      kChannels,       kBrief,  kHits, kEpochs,
                                                 kCultures, kFestivals, kCatalogueFiles, kTopics, kLast};
    // The button set of a page when it is shown; none for the pages that
    // leave the buttons as they were.
    static constexpr unsigned kUnchanged = ~0u;

    static unsigned Buttons(int page);
    // The answer of Next or Back on the page.
    static int Next(int page, const CreateWizardContext& context);
    static int Back(int page, CreateWizardContext& context);
};
