/*
 * Adds a file to the settings tree in memory: the constructor loads it, and later changes reach
 * the disk only through Flush. Load records a failure instead of passing the FileException on, and
 * sets damagedFileInPlace_, which makes the next Flush move the old file away before it writes.
 * flushMutex_ lets one Flush run at a time and guards that flag and flushError_, while the tree
 * has its own lock in the base class.
 */
#include "platform/settings/FileSettingsStore.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/archive/DiskFile.h"
#include "platform/archive/FileException.h"
#include "platform/settings/SettingsFileFormat.h"
#include "platform/settings/UserConfigFolder.h"

namespace kd {

namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

// Makes the missing folders of the path one by one, so that each new one is
// private to the user; folders that exist keep their mode.
void MakeFolders(const std::filesystem::path& folder)
{
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        struct stat info {};
        if (::stat(partial.c_str(), &info) == 0)
            continue;
        if (::mkdir(partial.c_str(), kFolderMode) != 0 && errno != EEXIST)
            throw FileException(partial.string(),
                                "cannot create the folder " + partial.string() + ": " + std::strerror(errno));
    }
}

std::string ErrorText(const char* action, const std::filesystem::path& path, int error)
{
    return std::string(action) + " " + path.string() + ": " + std::strerror(error);
}

} // namespace

std::filesystem::path FileSettingsStore::DefaultPath()
{
    return UserConfigFolder() / "Moss Harbor" / "Kadrum" / "Kadrum.conf";
}

FileSettingsStore::FileSettingsStore(std::filesystem::path file) : file_(std::move(file))
{
    Load();
}

void FileSettingsStore::Load()
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = DiskFile::ReadAll(file_);
    } catch (const FileException& error) {
        // The exception alone does not tell a missing file from an unreadable one. lstat does not
        // follow links, so a link that leads nowhere counts as an existing file and is treated as
        // damaged.
        struct stat info {};
        if (::lstat(file_.c_str(), &info) != 0 && errno == ENOENT)
            return;  // the first run
        loadError_ = error.what();
        damagedFileInPlace_ = true;
        return;
    }
    std::string reason;
    auto root = SettingsFileFormat::Read(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), reason);
    if (!root) {
        loadError_ = file_.string() + ", " + reason;
        damagedFileInPlace_ = true;
        return;
    }
    ReplaceTree(std::move(*root));
}

void FileSettingsStore::MoveDamagedFileAside()
{
    std::filesystem::path aside;
    for (int attempt = 1;; ++attempt) {
        aside = file_;
        // The names run .bad, .bad2, .bad3 and so on. A free one is sought because rename would
        // silently replace a damaged file kept earlier.
        aside += attempt == 1 ? std::string(".bad") : ".bad" + std::to_string(attempt);
        struct stat info {};
        if (::lstat(aside.c_str(), &info) != 0 && errno == ENOENT)
            break;
    }
    if (::rename(file_.c_str(), aside.c_str()) != 0 && errno != ENOENT)
        throw FileException(file_.string(), ErrorText("cannot move the damaged file aside:", file_, errno));
    // Cleared only once the file is out of the way, so a Flush that fails above tries the move
    // again next time.
    damagedFileInPlace_ = false;
}

bool FileSettingsStore::Flush()
{
    std::lock_guard lock(flushMutex_);
    try {
        if (file_.has_parent_path())
            MakeFolders(file_.parent_path());
        if (damagedFileInPlace_)
            MoveDamagedFileAside();
        std::string text;
        // The tree becomes text under its shared lock, which is let go before the file is written,
        // so setters do not wait for that write.
        ReadTree([&text](const SettingsSection& root) { text = SettingsFileFormat::Write(root); });
        // The file holds the proxy user and password: keep it private even
        // when it was made by hand with a wider mode.
        struct stat info {};
        // The mask drops the file type bits, leaving for example 0644, which is then narrowed to
        // 0600.
        if (::stat(file_.c_str(), &info) == 0 && (info.st_mode & 07777) != kFileMode)
            ::chmod(file_.c_str(), kFileMode);
        DiskFile::WriteAtomically(
            file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), kFileMode);
    } catch (const FileException& error) {
        flushError_ = error.what();
        return false;
    }
    flushError_.clear();
    return true;
}

std::string FileSettingsStore::FlushError() const
{
    // The text is copied under the lock, as a Flush in another thread may be changing it.
    std::lock_guard lock(flushMutex_);
    return flushError_;
}

} // namespace kd
