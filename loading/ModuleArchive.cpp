#include "loading/ModuleArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "core/FileHelpers.h"
#include "core/StagedModuleLine.h"
#include "loading/StagedFileDigests.h"
#include "platform/module/PlainFileName.h"
#include "platform/text/Cp1251.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBlockSize = 65536;

struct ArchiveDeleter {
    void operator()(struct archive* reader) const { archive_read_free(reader); }
};
using ArchiveReader = std::unique_ptr<struct archive, ArchiveDeleter>;

ArchiveReader OpenZip(const fs::path& file)
{
    ArchiveReader reader(archive_read_new());
    if (!reader || archive_read_support_format_zip(reader.get()) != ARCHIVE_OK ||
        archive_read_open_filename(reader.get(), file.c_str(), kBlockSize) != ARCHIVE_OK)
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

// Writes the current entry's data into the file; the partial file is removed
// on failure. total counts the bytes of the whole archive.
bool ExtractEntry(struct archive* reader, const fs::path& target, std::uint64_t& total)
{
    bool written = false;
    {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (out) {
            std::array<char, kBlockSize> block;
            std::uint64_t size = 0;
            for (;;) {
                const la_ssize_t got = archive_read_data(reader, block.data(), block.size());
                if (got == 0) {
                    written = true;
                    break;
                }
                if (got < 0)
                    break;
                size += static_cast<std::uint64_t>(got);
                total += static_cast<std::uint64_t>(got);
                if (size > ModuleArchive::kMaxEntryBytes || total > ModuleArchive::kMaxArchiveBytes)
                    break;
                out.write(block.data(), got);
                if (!out)
                    break;
            }
            out.flush();
            written = written && static_cast<bool>(out);
        }
    }
    if (!written) {
        std::error_code ignored;
        fs::remove(target, ignored);
    }
    return written;
}

bool IsDirectory(archive_entry* entry) { return archive_entry_filetype(entry) == AE_IFDIR; }
bool IsFile(archive_entry* entry) { return archive_entry_filetype(entry) == AE_IFREG; }

} // namespace

std::optional<fs::path> ModuleArchive::UnzipSingleFile(const fs::path& archive, const fs::path& folder,
                                                       std::optional<std::string_view> expectedName)
{
    std::string name;
    {
        ArchiveReader reader = OpenZip(archive);
        if (!reader)
            return std::nullopt;
        int files = 0;
        int entries = 0;
        bool failed = false;
        while (archive_entry* entry = NextEntry(reader.get(), failed)) {
            if (++entries > kMaxEntries)
                return std::nullopt;
            if (IsDirectory(entry))
                continue;
            // Links and devices are no files to take.
            if (!IsFile(entry) || ++files > 1)
                return std::nullopt;
            name = EntryName(entry);
        }
        if (failed || files != 1)
            return std::nullopt;
    }
    if (!kd::IsPlainFileName(name) || (expectedName && !kd::EqualsNoCase(name, *expectedName)))
        return std::nullopt;

    ArchiveReader reader = OpenZip(archive);
    if (!reader)
        return std::nullopt;
    bool failed = false;
    std::uint64_t total = 0;
    const fs::path target = folder / kd::Cp1251ToUtf8(name);
    while (archive_entry* entry = NextEntry(reader.get(), failed)) {
        if (IsDirectory(entry))
            continue;
        if (EntryName(entry) != name || !ExtractEntry(reader.get(), target, total))
            failed = true;
        break;
    }
    reader.reset();
    std::error_code error;
    if (failed || !fs::is_regular_file(target, error)) {
        fs::remove(target, error);
        return std::nullopt;
    }
    fs::remove(archive, error);
    return target;
}

bool ModuleArchive::StageModuleFiles(const fs::path& archive, const fs::path& folder, std::time_t time)
{
    ArchiveReader reader = OpenZip(archive);
    if (!reader)
        return false;
    std::FILE* list = std::fopen((folder / StagedModuleLine::kListName).c_str(), "ab");
    if (list == nullptr)
        return false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> listCloser(list, std::fclose);

    StagedFileDigests digests(folder);
    bool failed = false;
    int entries = 0;
    std::uint64_t total = 0;
    while (archive_entry* entry = NextEntry(reader.get(), failed)) {
        const std::string name = EntryName(entry);
        const std::size_t dot = name.rfind('.');
        if (++entries > kMaxEntries || !IsFile(entry) || !kd::IsPlainFileName(name) || dot == std::string::npos) {
            failed = true;
            break;
        }
        const std::string stagedName = name.substr(0, dot) + ".new";
        const fs::path target = folder / kd::Cp1251ToUtf8(stagedName);
        if (!kd::IsPlainFileName(stagedName) || !ExtractEntry(reader.get(), target, total)) {
            failed = true;
            break;
        }
        const std::uint32_t sum = SumFileBytes(target);
        if (sum == 0 || !digests.Record(target)) {
            failed = true;
            break;
        }
        // "%ld" of 32-bit numbers, as the list has always been written.
        if (std::fprintf(list, "%s\t%ld\t%ld\n", stagedName.c_str(), static_cast<long>(static_cast<std::int32_t>(time)),
                         static_cast<long>(static_cast<std::int32_t>(sum))) < 0) {
            failed = true;
            break;
        }
    }
    reader.reset();
    if (std::fflush(list) != 0)
        failed = true;
    // The digests of what was staged stand even when a later entry failed.
    if (!digests.Save())
        failed = true;
    if (failed)
        return false;
    std::error_code error;
    fs::remove(archive, error);
    return true;
}
