#pragma once
// The programme job's records of the files its experts downloaded, looked
// up by the name of a file: the downloaded file itself or one unpacked
// from it.

#include <memory>
#include <string_view>
#include <vector>

#include "loading/CKdLoaded.h"

using LoadedRecords = std::vector<std::unique_ptr<CKdLoaded>>;

// The record whose file names hold the key (compared in lower case); null
// when none does.
CKdLoaded* FindLoadedRecord(const LoadedRecords& records, std::string_view key);
// Removes the first file name equal to the key from the record.
void ForgetLoadedName(CKdLoaded& record, std::string_view key);
