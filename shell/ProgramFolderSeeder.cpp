/*
 * Prepares the program folder at start: makes the fixed subfolders, then walks the installed data
 * and copies over what is absent. Files already there are kept, except help pages, which are
 * renewed when their content differs. Seed() stops at the first failure with a Windows-1251
 * message in its error argument; what was copied until then stays, and a later run carries on from
 * it. InstalledDataFolder() finds the source folder and returns an empty path when there is none,
 * which Seed() reports as an error.
 */
#include "shell/ProgramFolderSeeder.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <vector>

#include "core/SystemErrorText.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/FileException.h"
#include "platform/text/Cp1251.h"

namespace fs = std::filesystem;

namespace {

// Relative to the program folder. They are made even if the installed data has no such folder.
constexpr std::array<const char*, 13> kSubFolders = {
    "Libs", "Cache", "Cache/incoming", "Sites", "Sounds", "Databases", "Incoming",
    "Catalogues", "Design", "Export", "Images", "Print", "Covers",
};

std::string Text(const fs::path& path) { return kd::Utf8ToCp1251(path.string()); }

// Returns false in every case, so a caller can set the message and leave in one statement. The
// result reads "text path (reason)", without the brackets when no reason is given.
bool Fail(std::string& error, const std::string& utf8, const fs::path& path, const std::string& reason = {})
{
    error = kd::Utf8ToCp1251(utf8) + " " + Text(path);
    if (!reason.empty())
        error += " (" + reason + ")";
    return false;
}

bool EnsureFolder(const fs::path& folder, std::string& error)
{
    std::error_code code;
    // Follows symbolic links, so a link to a folder is accepted as the folder.
    const fs::file_status status = fs::status(folder, code);
    if (fs::is_directory(status))
        return true;
    if (fs::exists(status))
        return Fail(error, "На месте папки лежит файл:", folder);
    // create_directories also returns false when the folder already exists, for instance because
    // another process has just made it; the second test lets that pass.
    if (!fs::create_directories(folder, code) && !fs::is_directory(folder))
        return Fail(error, "Не удалось создать папку", folder, SystemErrorText(code));
    return true;
}

// The copy is written under a temporary name beside the target and renamed
// into place, so an interrupted start leaves no half file under the name.
bool CopyNewFile(const fs::path& source, const fs::path& target, std::string& error)
{
    std::error_code code;
    // The permissions go along with the content, so an executable file stays executable.
    const fs::perms mode = fs::status(source, code).permissions();
    if (code)
        return Fail(error, "Не удалось прочитать файл", source, SystemErrorText(code));
    try {
        const std::vector<std::uint8_t> bytes = kd::DiskFile::ReadAll(source);
        kd::DiskFile::WriteAtomically(target, bytes, static_cast<unsigned>(mode & fs::perms::mask));
    } catch (const kd::FileException& failure) {
        return Fail(error, "Не удалось скопировать файл в", target, SystemErrorText(failure.error()));
    }
    return true;
}

// A file of the help folder (a path relative to the installed folder).
bool IsHelpPage(const fs::path& relative) { return !relative.empty() && *relative.begin() == "Help"; }

// Whether both files hold the same bytes; a file that cannot be read differs.
bool SameContent(const fs::path& a, const fs::path& b)
{
    std::error_code code;
    // Comparing sizes first spares reading both files when they cannot be equal.
    const std::uintmax_t size = fs::file_size(a, code);
    if (code || fs::file_size(b, code) != size || code)
        return false;
    try {
        return kd::DiskFile::ReadAll(a) == kd::DiskFile::ReadAll(b);
    } catch (const std::exception&) {
        // Counting as different leads to a copy attempt, which then reports the read or write
        // error itself.
        return false;
    }
}

} // namespace

bool ProgramFolderSeeder::Seed(const fs::path& installed, const fs::path& programFolder, std::string& error)
{
    std::error_code code;
    if (installed.empty() || !fs::is_directory(installed, code))
        return Fail(error, "Не найдена папка данных программы", installed);
    if (!EnsureFolder(programFolder, error))
        return false;
    for (const char* name : kSubFolders) {
        if (!EnsureFolder(programFolder / name, error))
            return false;
    }

    // Folders come before their content.
    fs::recursive_directory_iterator entry(installed, fs::directory_options::follow_directory_symlink, code);
    // increment(code) does not throw; on an error it sets the code and the walk ends, so the code
    // is tested again after the loop to tell a failure from a normal end.
    for (; !code && entry != fs::recursive_directory_iterator(); entry.increment(code)) {
        const fs::path target = programFolder / entry->path().lexically_relative(installed);
        // Kept apart from the loop's own code, so an entry whose type cannot be read is passed
        // over instead of ending the walk. A dangling link is neither folder nor regular file and
        // is skipped as well.
        std::error_code kind;
        if (entry->is_directory(kind)) {
            if (!EnsureFolder(target, error))
                return false;
        } else if (entry->is_regular_file(kind)) {
            // Looks at the link itself: a link the user put here counts as present even if its
            // target is gone, and is not replaced, not even for a help page.
            const fs::file_status present = fs::symlink_status(target, kind);
            // The user's file stays; the help is the program's own and follows
            // the installed pages.
            if (fs::exists(present) &&
                (!IsHelpPage(entry->path().lexically_relative(installed)) || !fs::is_regular_file(present) ||
                 SameContent(entry->path(), target)))
                continue;
            if (!CopyNewFile(entry->path(), target, error))
                return false;
        }
    }
    if (code)
        return Fail(error, "Не удалось прочитать папку данных программы", installed, SystemErrorText(code));
    return true;
}

fs::path ProgramFolderSeeder::InstalledDataFolder()
{
    // Taken without a check that the folder exists; Seed() makes that check, so a wrong value
    // gives an error and not a silent fallback.
    if (const char* given = std::getenv("KADRUM_DATA_DIR"); given != nullptr && *given != '\0')
        return fs::absolute(given);
    std::error_code code;
    const fs::path exe = fs::read_symlink("/proc/self/exe", code);
    if (!code) {
        const fs::path folder = exe.parent_path();
        // The first existing candidate wins. For /opt/k/bin/app they are /opt/k/data,
        // /opt/k/bin/data and /opt/k/share/kadrum.
        for (const fs::path& candidate : {folder / ".." / "data", folder / "data", folder / ".." / "share" / "kadrum"}) {
            if (fs::is_directory(candidate, code))
                return candidate.lexically_normal();
        }
    }
#ifdef KADRUM_BUILD_DATA_DIR
    // Compiled in when the build defines the macro, and tried last, so data lying near the
    // executable takes precedence.
    if (fs::is_directory(KADRUM_BUILD_DATA_DIR, code))
        return KADRUM_BUILD_DATA_DIR;
#endif
    return {};
}
