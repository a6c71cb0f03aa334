// An archive in the incoming folder as the programme job unpacks it: ZIP,
// RAR or gzip, known by its magic bytes, under small caps so that a bomb
// costs little. Only files of the cache folder may come of it, each
// recorded under the archive's name and a plain entry name, none over its
// cap, and the download's record names them.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "loading/IncomingPaths.h"
#include "loading/IncomingUnpacker.h"

namespace {

namespace fs = std::filesystem;

constexpr IncomingUnpacker::Limits kLimits{64 << 10, 256 << 10, 512 << 10, 64};

fs::path EmptyFolder(const char* name)
{
    const fs::path folder = kd::fuzz::ScratchFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void CheckUnpacked(const fs::path& archive, const fs::path& cache, const std::vector<CKdFileHistory>& history,
                   const CKdLoaded& record)
{
    const std::string archiveText = IncomingPathText(archive);
    std::set<fs::path> saved;
    std::uint64_t bytes = 0;
    for (const CKdFileHistory& entry : history) {
        if (entry.GetSaved().parent_path() != cache || !fs::is_regular_file(entry.GetSaved()))
            kd::fuzz::Fail("an unpacked file is not a file of the cache folder: " + entry.GetSaved().string());
        const std::uintmax_t size = fs::file_size(entry.GetSaved());
        if (size > kLimits.entryBytes)
            kd::fuzz::Fail("an unpacked file is over the cap of an entry");
        bytes += size;
        saved.insert(entry.GetSaved());
        const std::string& name = entry.GetArchivedName();
        if (name != archiveText) {
            if (name.compare(0, archiveText.size() + 1, archiveText + "\\") != 0)
                kd::fuzz::Fail("an entry is not recorded under the archive's name: " + name);
            if (name.find_first_of("/\\", archiveText.size() + 1) != std::string::npos)
                kd::fuzz::Fail("an entry's name is not plain: " + name);
        }
        bool named = false;
        for (const std::string& key : record.FileNames())
            named = named || key == entry.GetSavedKey();
        if (!named)
            kd::fuzz::Fail("the download's record does not name an unpacked file");
    }
    if (bytes > kLimits.archiveBytes)
        kd::fuzz::Fail("the unpacked files are over the cap of an archive");
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(kd::fuzz::ScratchFolder()))
        if (file.path() != archive && file.path() != archive.parent_path() && file.path() != cache &&
            saved.count(file.path()) == 0)
            kd::fuzz::Fail("the unpacking left a file it did not record: " + file.path().string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EmptyFolder("incoming");
    const fs::path cache = EmptyFolder("cache");
    const fs::path archive = kd::fuzz::WriteInput("incoming/listing.arc", data, size);
    std::vector<CKdFileHistory> history;
    LoadedRecords loaded;
    loaded.push_back(std::make_unique<CKdLoaded>(1, 0, 0, 0, 0, IncomingPathKey(archive), std::vector<std::uint16_t>{}));
    IncomingUnpacker unpacker(cache, history, loaded, kLimits);
    // Each looks at the magic bytes first.
    unpacker.UnpackZip(archive);
    unpacker.UnpackRar(archive);
    unpacker.UnpackGzip(archive);
    CheckUnpacked(archive, cache, history, *loaded.front());
    return 0;
}
