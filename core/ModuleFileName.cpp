/*
 * Resolves a file name in a folder, trying the exact spelling before scanning the entries.
 */
#include "core/ModuleFileName.h"

#include <string>
#include <system_error>

#include "platform/text/Cp1251.h"

std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, std::string_view name)
{
    const std::filesystem::path exact = folder / kd::Cp1251ToUtf8(name);
    std::error_code error;
    if (std::filesystem::exists(exact, error))
        return exact;
    // A folder that cannot be read ends the loop through the error code, and the exact path is
    // returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (kd::EqualsNoCase(kd::Utf8ToCp1251(it->path().filename().string()), name))
            return it->path();
    }
    return exact;
}
