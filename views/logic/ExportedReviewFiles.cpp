/*
 * Deletes exported files by scanning each base name's folder for names of the exported pattern, so
 * no list of the single files is needed.
 */
#include "views/logic/ExportedReviewFiles.h"

#include <cctype>
#include <system_error>

namespace {

// Whether the file name is the base followed by three digits and a type.
bool IsExportedUnder(const std::string& name, const std::string& base)
{
    // Three digits and the dot need four more characters, which also keeps the indexing below in
    // range. Base "ab" matches "ab001.gif" but not "ab01.gif".
    if (name.size() < base.size() + 4 || name.compare(0, base.size(), base) != 0)
        return false;
    for (std::size_t i = base.size(); i < base.size() + 3; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    return name[base.size() + 3] == '.';
}

} // namespace

void ExportedReviewFiles::DeleteAll()
{
    for (const std::filesystem::path& base : bases_) {
        std::error_code error;
        const std::string stem = base.filename().string();
        for (std::filesystem::directory_iterator entry(base.parent_path(), error), end; !error && entry != end;
             entry.increment(error)) {
            // A failed removal does not stop the scan, since increment sets error anew before the
            // loop tests it.
            if (entry->is_regular_file(error) && IsExportedUnder(entry->path().filename().string(), stem))
                std::filesystem::remove(entry->path(), error);
        }
    }
    bases_.clear();
}
