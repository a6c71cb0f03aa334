#pragma once
// The two wizards the document runs: the module update (when the kernel
// lacks channels of an opened database) and the new database. The window
// side builds the pages and their context records.

#include <memory>
#include <string>

class CKdBase;
class CKdKernel;

class DocumentWizards {
public:
    // What the new-database wizard chose. The database arrives empty and the
    // pages fill it (subscriptions, auto-selection).
    struct NewDatabase {
        std::string path; // Windows-1251
        bool openExisting = false;
        std::unique_ptr<CKdBase> database;
    };

    virtual ~DocumentWizards() = default;

    // True when finished; the kernel may then know more channels.
    virtual bool RunUpdateWizard(CKdKernel& kernel) = 0;
    // True when finished.
    virtual bool RunNewDatabaseWizard(NewDatabase& choice) = 0;
};
