/*
 * Reads into a buffer of limit bytes and cuts it to the count received; a file shorter than limit
 * succeeds, since reaching its end does not set badbit.
 */
#include "loading/FileHead.h"

#include <fstream>

bool ReadFileHead(const std::filesystem::path& path, std::size_t limit, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.resize(limit);
    file.read(bytes.data(), static_cast<std::streamsize>(limit));
    if (file.bad())
        return false;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return true;
}
