/*
 * Works out a plug-in's settings by laying the lines of a text file over its defaults. ForModule
 * derives the file's path from the loaded object that holds a code address and passes it to Read,
 * which takes a host only if IsHost accepts it. When the object or its file cannot be found, the
 * defaults come back unchanged.
 */
#include "plugins/common/SiteSettings.h"

#include <dlfcn.h>

#include <fstream>

#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace kd::plugin {

bool SiteSettings::IsHost(std::string_view text)
{
    if (text.empty() || text.size() > 200 || text.front() == '/' || text.front() == ':')
        return false;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
                           || c == '-' || c == '_' || c == ':' || c == '/';
        if (!plain)
            return false;
    }
    return true;
}

SiteSettings SiteSettings::Read(const std::filesystem::path& file, SiteSettings defaults)
{
    std::ifstream in(file);
    std::string line;
    while (in && std::getline(in, line)) {
        Trim(line);
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        // A known name with a bad value matches no branch and is dropped. When a name is repeated,
        // its last valid line wins.
        if (name == "Host" && IsHost(value))
            defaults.host = value;
        else if (name == "SecondHost" && IsHost(value))
            defaults.secondHost = value;
        else if (name == "Pause" && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos
                 && value.size() <= 6)
            defaults.pause = std::chrono::milliseconds(ReadDecimal(value));
    }
    return defaults;
}

SiteSettings SiteSettings::ForModule(const void* codeAddress, SiteSettings defaults)
{
    Dl_info info{};
    if (dladdr(codeAddress, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0')
        return defaults;
    std::filesystem::path file(info.dli_fname);
    // Only the last extension is exchanged: "dir/name.so" becomes "dir/name.site".
    file.replace_extension(".site");
    return Read(file, std::move(defaults));
}

} // namespace kd::plugin
