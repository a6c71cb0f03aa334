/*
 * Turns file system paths into lower-case Windows-1251 keys that compare as plain strings, and
 * creates temporary files.
 */
#include "loading/IncomingPaths.h"

#include <cstdlib>
#include <unistd.h>

#include "platform/text/Cp1251.h"

std::string IncomingPathText(const std::filesystem::path& path)
{
    return kd::Utf8ToCp1251(path.string());
}

std::string IncomingPathKey(const std::filesystem::path& path)
{
    // Normalised first, so that "in/./A.txt" and "in/a.txt" give one key.
    return kd::ToLower(IncomingPathText(path.lexically_normal()));
}

std::string_view BaseName(std::string_view name)
{
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

std::filesystem::path MakeIncomingTempFile(const std::filesystem::path& folder, std::string_view prefix)
{
    std::string pattern = (folder / (std::string(prefix) + "XXXXXX")).string();
    // mkstemp writes its choice over the six X's in pattern, so the string returned below names
    // the real file.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        return {};
    ::close(descriptor);
    return pattern;
}
