/*
 * Each call loads the file afresh into a local object, so nothing is shared between reading a
 * title and merging the lists.
 */
#include "options/logic/ExchangeFileReading.h"

#include <filesystem>

#include "core/AutoSelectExchangeFile.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

std::filesystem::path DiskPath(const std::string& path) { return std::filesystem::path(kd::Cp1251ToUtf8(path)); }

} // namespace

std::optional<std::string> ExchangeFileReading::ReadTitle(const std::string& path) const
{
    AutoSelectExchangeFile file;
    if (!file.Load(DiskPath(path)))
        return std::nullopt;
    // A blank title comes back as an empty string, distinct from a failed load.
    return kd::Trimmed(file.Title());
}

bool ExchangeFileReading::LoadInto(const std::string& path, Lists& lists) const
{
    AutoSelectExchangeFile file;
    // Returning before the merge leaves the lists untouched.
    if (!file.Load(DiskPath(path)))
        return false;
    lists.Merge(file.Lines(), {true, true, true});
    return true;
}
