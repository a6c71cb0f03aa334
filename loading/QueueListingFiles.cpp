/*
 * Brings chosen files into a folder that another job reads. QueueListingFiles converts the paths
 * to UTF-8, makes the folders and hands the files to QueueOne one at a time; QueueOne fills a
 * temporary file in staging and then gives it a name in incoming, starting over with a new name
 * when that one is taken. One file's failure does not stop the rest.
 */
#include "loading/QueueListingFiles.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include <unistd.h>

#include "loading/ImportedFileName.h"
#include "platform/text/Cp1251.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;

std::optional<fs::path> QueueOne(const fs::path& source, const fs::path& staging, const fs::path& incoming)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        int suffixLength = 0;
        const std::string name = ImportedFilePattern(source.filename().string(), suffixLength);
        std::string pattern = (staging / name).string();
        // mkstemps writes the chosen name into pattern and creates an empty file, which is why the
        // copy below must be allowed to overwrite. The suffix length tells it how many characters
        // at the end to leave alone.
        const int descriptor = ::mkstemps(pattern.data(), suffixLength);
        if (descriptor < 0)
            return std::nullopt;
        ::close(descriptor);
        const fs::path temporary = pattern;
        std::error_code error;
        fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
        if (error) {
            fs::remove(temporary, error);
            return std::nullopt;
        }
        const fs::path target = incoming / temporary.filename();
        // A hard link takes the name only when it is free.
        const bool linked = ::link(temporary.c_str(), target.c_str()) == 0;
        // Saved at once, since the calls that follow may change errno.
        const int linkError = errno;
        if (linked) {
            // The link gave the same data a second name; removing the staging one leaves the
            // incoming one whole.
            fs::remove(temporary, error);
            return target;
        }
        if (linkError != EEXIST && !fs::exists(target, error)) {
            // A file system without hard links: the name was free a moment ago.
            if (::rename(temporary.c_str(), target.c_str()) == 0)
                return target;
            fs::remove(temporary, error);
            return std::nullopt;
        }
        fs::remove(temporary, error); // the name is taken: another one
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> QueueListingFiles(const std::vector<std::string>& files, const std::string& stagingFolder,
                                           const std::string& incomingFolder)
{
    std::vector<std::string> queued;
    const fs::path staging = kd::Cp1251ToUtf8(stagingFolder);
    const fs::path incoming = kd::Cp1251ToUtf8(incomingFolder);
    std::error_code error;
    // Errors are ignored here; a folder that is still missing makes QueueOne fail for each file,
    // so the result is empty.
    fs::create_directories(staging, error);
    fs::create_directories(incoming, error);
    for (const std::string& file : files)
        if (const std::optional<fs::path> copy = QueueOne(fs::path(kd::Cp1251ToUtf8(file)), staging, incoming))
            queued.push_back(kd::Utf8ToCp1251(copy->string()));
    return queued;
}
