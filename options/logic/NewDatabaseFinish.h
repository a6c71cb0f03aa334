#pragma once
// Finish of the new-database wizard: the chosen exchange files become the
// database's director, film and string lists, the chosen festivals its
// festival list, the encyclopedia is marked for it and the kernel's
// categories in which auto-selection works are switched on (category 1 and
// those of 2, 3 and 10 that the view filters name). A file that does not
// load is said and the others still load. When an existing file is to be
// opened the prepared database is thrown away, so Finish then leaves the
// kernel's categories and the encyclopedia's marks as they are.

#include <functional>
#include <string>

#include "options/logic/CreateWizardContext.h"
#include "options/logic/ExchangeFileSource.h"

class CKdBase;

class NewDatabaseFinish {
public:
    struct Services {
        const ExchangeFileSource* files = nullptr;
        // Where versions.htm lies (Windows-1251, ends with a separator).
        std::string cacheFolder;
        // Marks the encyclopedia from the database's festivals, criteria
        // word and topics; empty without an encyclopedia.
        std::function<void(const CKdBase&)> markEncyclopedia;
        std::function<void(bool on)> setBusy;
    };

    static void Run(CreateWizardContext& context, const Services& services);

    // What is said of a file that did not load.
    static std::string LoadFailure(const std::string& path);
};
