/*
 * Makes a uniquely named file and deletes it with its object; failing to make the folder or delete
 * the file raises no error.
 */
#include "loading/TemporaryFile.h"

#include "loading/IncomingPaths.h"

TemporaryFile TemporaryFile::Make(const std::filesystem::path& folder, std::string_view prefix)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return TemporaryFile(MakeIncomingTempFile(folder, prefix));
}

TemporaryFile::~TemporaryFile()
{
    // Released and moved-from objects have an empty path and delete nothing.
    if (path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}
