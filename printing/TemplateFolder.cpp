/*
 * Lists a folder's files by extension and returns their full paths in byte order of the names.
 * Names are converted to UTF-8 to reach the file system and back to Windows-1251 for the caller.
 */
#include "printing/TemplateFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/text/Cp1251.h"

namespace fs = std::filesystem;

std::vector<std::string> TemplateFolder::Files(const std::string& folder, std::string_view extension)
{
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened leaves the result empty; an error while stepping ends the
    // list early.
    for (fs::directory_iterator it(kd::Cp1251ToUtf8(folder), error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error))
            continue;
        const std::string name = kd::Utf8ToCp1251(it->path().filename().string());
        // The strict size test also keeps substr from underflowing: "a.kdx" passes with 5 > 4, a
        // bare ".kdx" does not.
        if (name.size() > extension.size() &&
            kd::EqualsNoCase(std::string_view(name).substr(name.size() - extension.size()), extension))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    for (std::string& name : names)
        name = prefix + name;
    return names;
}
