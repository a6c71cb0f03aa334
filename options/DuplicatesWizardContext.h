#pragma once
// What the repeat-search wizard's pages share with its opener: the sample
// programme, the database and the kernel (inputs), the programmes found
// (the database owns them), the programme chosen at Finish, the search mode
// (read from and written back to the settings by the opener) and whether a
// search ended without result.

#include <vector>

class CKdBase;
class CKdKernel;
class CKdTopic;

struct DuplicatesWizardContext {
    CKdTopic* sample = nullptr;
    CKdBase* database = nullptr;
    const CKdKernel* kernel = nullptr;
    std::vector<CKdTopic*> results;
    CKdTopic* chosen = nullptr;
    // 0 the sample's channel, 1 the whole database.
    int wholeDatabase = 0;
    bool nothingFound = false;
};
