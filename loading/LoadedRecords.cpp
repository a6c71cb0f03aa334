/*
 * Searches the records' file names one after another, ignoring case; the first match wins.
 */
#include "loading/LoadedRecords.h"

#include <algorithm>

#include "platform/text/Cp1251.h"

// The list keeps ownership of the record returned.
CKdLoaded* FindLoadedRecord(const LoadedRecords& records, std::string_view key)
{
    for (const auto& record : records)
        for (const std::string& name : record->FileNames())
            if (kd::EqualsNoCase(name, key))
                return record.get();
    return nullptr;
}

// Later duplicates stay, and the record remains even when its last name goes.
void ForgetLoadedName(CKdLoaded& record, std::string_view key)
{
    std::vector<std::string>& names = record.FileNames();
    const auto found =
        std::find_if(names.begin(), names.end(), [&](const std::string& name) { return kd::EqualsNoCase(name, key); });
    if (found != names.end())
        names.erase(found);
}
