/*
 * Unpacks zip archives held in memory, either a single file or a set of module files staged under
 * .new names. Both ways walk the entries with NextEntry and write each through ExtractEntry into a
 * pending file, which is committed only after the whole archive has been read without a failure.
 * Staging then goes in a fixed order: digests saved, files committed, list written.
 */
#include "loading/ModuleArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/FileHelpers.h"
#include "core/StagedModuleLine.h"
#include "loading/Sha256Digest.h"
#include "loading/StagedFileDigests.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/PendingFile.h"
#include "platform/module/PlainFileName.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBlockSize = 65536;

struct ArchiveDeleter {
    void operator()(struct archive* reader) const { archive_read_free(reader); }
};
using ArchiveReader = std::unique_ptr<struct archive, ArchiveDeleter>;

// The reader works on the caller's bytes without copying them, so they must outlive it.
ArchiveReader OpenZip(std::string_view bytes)
{
    ArchiveReader reader(archive_read_new());
    if (!reader || archive_read_support_format_zip(reader.get()) != ARCHIVE_OK ||
        archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
        return nullptr;
    return reader;
}

// The next entry; null at the end or on a failure (failed is then set).
archive_entry* NextEntry(struct archive* reader, bool& failed)
{
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(reader, &entry);
    if (status == ARCHIVE_EOF)
        return nullptr;
    // A warning still leaves a usable entry; any other status ends the walk as a failure. Since
    // null also marks the normal end, callers have to test the flag after their loop.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
        failed = true;
        return nullptr;
    }
    return entry;
}

// The entry's name in Windows-1251; empty when it has none.
std::string EntryName(archive_entry* entry)
{
    const char* name = archive_entry_pathname(entry);
    return name ? kd::Cp866ToCp1251(name) : std::string();
}

bool IsDirectory(archive_entry* entry) { return archive_entry_filetype(entry) == AE_IFDIR; }
bool IsFile(archive_entry* entry) { return archive_entry_filetype(entry) == AE_IFREG; }

// One entry written into its pending file.
struct ExtractedEntry {
    std::string name; // Windows-1251, as it will stand in the folder
    kd::PendingFile file;
    std::string digest;
    std::uint32_t sum = 0;
};

// Writes the current entry's data into a pending file for the target; total
// counts the bytes of the whole archive. nullopt on a failure or a cap.
std::optional<ExtractedEntry> ExtractEntry(struct archive* reader, const fs::path& folder, const std::string& name,
                                           std::uint64_t& total)
{
    // The Windows-1251 name is turned into UTF-8 for the path, while the record keeps the original
    // bytes for the list and the digests.
    ExtractedEntry extracted{name, kd::PendingFile(folder / kd::Cp1251ToUtf8(name)), {}, 0};
    if (!extracted.file.IsOpen())
        return std::nullopt;
    Sha256Digest digest;
    std::array<char, kBlockSize> block;
    for (;;) {
        const la_ssize_t got = archive_read_data(reader, block.data(), block.size());
        if (got == 0)
            break;
        // Every negative result counts as a failure here, warnings included, so a doubtful block
        // never reaches the file.
        if (got < 0)
            return std::nullopt;
        const std::string_view bytes(block.data(), static_cast<std::size_t>(got));
        total += bytes.size();
        // The limits apply to bytes really unpacked, not to sizes the archive declares, and are
        // tested before the block is written. The total carries over from entry to entry, so many
        // small files can reach the archive limit too.
        if (extracted.file.Size() + bytes.size() > ModuleArchive::kMaxEntryBytes ||
            total > ModuleArchive::kMaxArchiveBytes || !extracted.file.Write(bytes))
            return std::nullopt;
        digest.Update(bytes);
        // The sum so far goes in as the starting value, which makes it run over all blocks of the
        // entry.
        extracted.sum = SumBytes(bytes, extracted.sum);
    }
    if (!extracted.file.Close())
        return std::nullopt;
    extracted.digest = digest.Finish();
    return extracted;
}

} // namespace

// Directories are passed over, but exactly one regular file must be present.
std::optional<ModuleArchive::Extracted> ModuleArchive::UnzipSingleFile(std::string_view archive, const fs::path& folder,
                                                                       std::optional<std::string_view> expectedName)
{
    ArchiveReader reader = OpenZip(archive);
    if (!reader)
        return std::nullopt;
    std::optional<ExtractedEntry> extracted;
    int entries = 0;
    bool failed = false;
    std::uint64_t total = 0;
    while (archive_entry* entry = NextEntry(reader.get(), failed)) {
        // Directories count towards this limit as well.
        if (++entries > kMaxEntries)
            return std::nullopt;
        if (IsDirectory(entry))
            continue;
        // Links and devices are no files to take; a second file refuses the archive.
        const std::string name = EntryName(entry);
        // The expected name is compared without regard to case; the file keeps the spelling used
        // in the archive.
        if (!IsFile(entry) || extracted || !kd::IsPlainFileName(name) ||
            (expectedName && !kd::EqualsNoCase(name, *expectedName)))
            return std::nullopt;
        auto written = ExtractEntry(reader.get(), folder, name, total);
        if (!written)
            return std::nullopt;
        extracted.emplace(std::move(*written));
    }
    // The commit comes last in the condition, so a broken or empty archive puts no file in place.
    if (failed || !extracted || !extracted->file.Commit())
        return std::nullopt;
    return Extracted{extracted->file.Target(), std::move(extracted->digest)};
}

bool ModuleArchive::StageModuleFiles(std::string_view archive, const fs::path& folder, std::time_t time,
                                     StagedFileDigests& digests)
{
    ArchiveReader reader = OpenZip(archive);
    if (!reader)
        return false;
    std::vector<ExtractedEntry> staged;
    bool failed = false;
    int entries = 0;
    std::uint64_t total = 0;
    while (archive_entry* entry = NextEntry(reader.get(), failed)) {
        const std::string name = EntryName(entry);
        const std::size_t dot = name.rfind('.');
        // Unlike UnzipSingleFile, this refuses the archive for a directory entry. A name without a
        // point is refused too, as there is no extension to replace.
        if (++entries > kMaxEntries || !IsFile(entry) || !kd::IsPlainFileName(name) || dot == std::string::npos)
            return false;
        // Only the last extension is replaced: "a.b.dll" becomes "a.b.new".
        const std::string stagedName = name.substr(0, dot) + ".new";
        if (!kd::IsPlainFileName(stagedName))
            return false;
        auto extracted = ExtractEntry(reader.get(), folder, stagedName, total);
        // An empty file keeps the starting sum of 0 and is refused here.
        if (!extracted || extracted->sum == 0)
            return false;
        staged.push_back(std::move(*extracted));
    }
    reader.reset();
    if (failed)
        return false;

    // A listed file never lacks its digest.
    for (const ExtractedEntry& entry : staged)
        digests.Record(entry.name, entry.digest);
    // On a failure here no staged file has been committed and the list is untouched.
    if (!digests.Save())
        return false;

    const fs::path listFile = folder / StagedModuleLine::kListName;
    // Stays empty when there is no list file yet, so the first staging starts a new one.
    std::string list;
    std::error_code error;
    // The list goes on as it was, unless something else was planted there.
    if (fs::symlink_status(listFile, error).type() == fs::file_type::regular) {
        try {
            const std::vector<std::uint8_t> bytes = kd::DiskFile::ReadAll(listFile);
            list.assign(bytes.begin(), bytes.end());
        } catch (const std::exception&) {
            // Going on with an empty list would overwrite the lines already there.
            return false;
        }
    }
    // The sum is written as a signed number: 0xFFFFFFFF appears as -1.
    for (const ExtractedEntry& entry : staged) {
        // "%ld" of 32-bit numbers, as the list has always been written.
        list += kd::Format("%s\t%ld\t%ld\n", entry.name.c_str(), static_cast<long>(static_cast<std::int32_t>(time)),
                           static_cast<long>(static_cast<std::int32_t>(entry.sum)));
    }
    // Remembers what was put in place, so that a later failure can remove exactly those files.
    std::vector<fs::path> committed;
    bool placed = true;
    for (ExtractedEntry& entry : staged) {
        if (!entry.file.Commit()) {
            placed = false;
            break;
        }
        committed.push_back(entry.file.Target());
    }
    // The list is written only when every file is in place, so it gains no line for a file that
    // failed to commit.
    if (placed) {
        try {
            kd::DiskFile::WriteAtomically(listFile,
                                          std::span(reinterpret_cast<const std::uint8_t*>(list.data()), list.size()));
            return true;
        } catch (const std::exception&) {
        }
    }
    // Reached when a commit or the writing of the list failed. Removal is tried for each placed
    // file, and an error on one does not stop the rest; the digests already saved are not taken
    // back.
    std::error_code ignored;
    for (const fs::path& file : committed)
        fs::remove(file, ignored);
    return false;
}
