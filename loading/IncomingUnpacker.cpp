/*
 * Recognises an archive by its first bytes, writes its contents under fresh names into the
 * incoming cache and notes in the shared history where each file came from. ZIP and RAR share one
 * libarchive loop, while gzip, which yields a single file, goes through zlib. Each unpacked file
 * gets an order key built on its archive's key, and OrderOf finds it again in the history, so
 * archives inside archives keep their place. The cycle's byte count runs on across calls until
 * StartCycle resets it.
 */
#include "loading/IncomingUnpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

#include "loading/ArchiveEntryName.h"
#include "loading/FileHead.h"
#include "loading/ImportedFileName.h"
#include "loading/IncomingPaths.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBlockSize = 65536;
constexpr std::string_view kZipMagic = "PK\x03\x04";
// A ZIP without entries has no local file header and begins with its end record instead.
constexpr std::string_view kEmptyZipMagic = "PK\x05\x06";
// RAR 4 and RAR 5 signatures share these six bytes and differ only after them.
constexpr std::string_view kRarMagic{"Rar!\x1a\x07", 6};
constexpr std::string_view kGzipMagic = "\x1f\x8b";

bool StartsWith(const fs::path& file, std::initializer_list<std::string_view> magics)
{
    std::string head;
    // Eight bytes cover the longest magic, which has six. A shorter file simply compares unequal.
    if (!ReadFileHead(file, 8, head))
        return false;
    for (const std::string_view magic : magics)
        if (head.compare(0, magic.size(), magic) == 0)
            return true;
    return false;
}

struct ArchiveDeleter {
    void operator()(struct archive* reader) const { archive_read_free(reader); }
};

// The archive reader gives entry names in the thread's character set; with
// UTF-8 it converts names it knows the code page of instead of refusing
// them.
class Utf8Names {
public:
    Utf8Names()
    {
        // Made once and never freed, since threads may be using it. It is null where the system
        // lacks this locale; the thread then keeps its own.
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (utf8 != static_cast<locale_t>(nullptr))
            previous_ = uselocale(utf8);
    }
    ~Utf8Names()
    {
        // Set only if the constructor switched the locale, so the thread gets back exactly what it
        // had.
        if (previous_ != static_cast<locale_t>(nullptr))
            uselocale(previous_);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

void Remove(const fs::path& file)
{
    std::error_code ignored;
    fs::remove(file, ignored);
}

} // namespace

IncomingUnpacker::IncomingUnpacker(fs::path incomingCache, std::vector<CKdFileHistory>& history,
                                   const LoadedRecords& loaded, Limits limits)
    : incomingCache_(std::move(incomingCache)), history_(history), loaded_(loaded), limits_(limits)
{
}

void IncomingUnpacker::Record(const fs::path& saved, std::string archivedName, std::string order,
                              CKdLoaded* record)
{
    const std::string key = IncomingPathKey(saved);
    // The download's record takes the same key the history stores, so both name the unpacked file
    // alike.
    if (record != nullptr)
        record->FileNames().push_back(key);
    history_.emplace_back(saved, key, std::move(archivedName), std::move(order));
}

std::string IncomingUnpacker::OrderOf(const fs::path& file) const
{
    const std::string key = IncomingPathKey(file);
    // A file unpacked earlier keeps the key it was given then. If an archive has the key "a.zip",
    // its third entry gets "a.zip\000003", and should that be an archive too, its first entry gets
    // "a.zip\000003\000001".
    for (const CKdFileHistory& entry : history_)
        if (entry.GetSavedKey() == key)
            return entry.GetOrder();
    return std::string(OriginalFileName(IncomingPathText(file.filename())));
}

std::string IncomingUnpacker::EntryOrder(const std::string& archiveOrder, int entry)
{
    char place[16];
    // The zero padding makes byte-wise order match numeric order: "\000002" sorts before
    // "\000010", whereas "\10" would sort before "\2".
    std::snprintf(place, sizeof place, "\\%06d", entry);
    return archiveOrder + place;
}

bool IncomingUnpacker::UnpackZip(const fs::path& file)
{
    return StartsWith(file, {kZipMagic, kEmptyZipMagic}) && UnpackArchive(file, true);
}

bool IncomingUnpacker::UnpackRar(const fs::path& file)
{
    return StartsWith(file, {kRarMagic}) && UnpackArchive(file, false);
}

bool IncomingUnpacker::UnpackArchive(const fs::path& file, bool zip)
{
    // Must stay in force while the headers are read. Declared before the reader, it is also
    // destroyed after it.
    const Utf8Names names;
    std::unique_ptr<struct archive, ArchiveDeleter> reader(archive_read_new());
    if (!reader)
        return false;
    if (zip)
        archive_read_support_format_zip(reader.get());
    else {
        archive_read_support_format_rar(reader.get());
        archive_read_support_format_rar5(reader.get());
    }
    if (archive_read_open_filename(reader.get(), file.c_str(), kBlockSize) != ARCHIVE_OK)
        return false;

    const std::string archiveKey = IncomingPathKey(file);
    CKdLoaded* record = FindLoadedRecord(loaded_, archiveKey);
    const std::string archiveText = IncomingPathText(file);
    const std::string archiveOrder = OrderOf(file);
    const char* prefix = zip ? "zip" : "rar";
    bool complete = true;
    std::uint64_t archiveBytes = 0;
    int entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // Every header counts, folders included, so the cap also bounds archives without files,
        // and the places have gaps: a file that follows one folder gets place 2. A warning still
        // leaves a usable entry; any worse status ends the reading.
        if ((status != ARCHIVE_OK && status != ARCHIVE_WARN) || ++entries > limits_.entries) {
            complete = false;
            break;
        }
        // Folders, links and devices are no listings.
        if (archive_entry_filetype(entry) != AE_IFREG)
            continue;
        // The stored name goes only into the history; the file on disk gets a generated one.
        const std::string name = ArchiveEntryName(entry, zip);
        const fs::path target = MakeIncomingTempFile(incomingCache_, prefix);
        if (target.empty()) {
            complete = false;
            break;
        }
        bool capped = false;
        if (!ExtractEntry(reader.get(), target, archiveBytes, capped)) {
            complete = false;
            if (capped)
                break;
            // One bad or oversized entry does not stop the others, as the next header call skips
            // its unread data, but the archive no longer counts as complete.
            continue;
        }
        Record(target, archiveText + "\\" + name, EntryOrder(archiveOrder, entries), record);
    }
    if (record != nullptr)
        ForgetLoadedName(*record, archiveKey);
    return complete;
}

bool IncomingUnpacker::ExtractEntry(struct archive* reader, const fs::path& target, std::uint64_t& archiveBytes,
                                    bool& capped)
{
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    std::array<char, kBlockSize> block;
    std::uint64_t entryBytes = 0;
    bool good = static_cast<bool>(out);
    while (good) {
        const la_ssize_t got = archive_read_data(reader, block.data(), block.size());
        if (got == 0)
            break;
        if (got < 0) {
            good = false;
            break;
        }
        // Bytes are counted before the check and stay counted when the entry is dropped. With the
        // default limits, a first entry that breaks the 256 MiB cap has used up half of the
        // archive's 512 MiB, so a second one of that size hits the archive cap and ends the
        // unpacking.
        entryBytes += static_cast<std::uint64_t>(got);
        archiveBytes += static_cast<std::uint64_t>(got);
        cycleBytes_ += static_cast<std::uint64_t>(got);
        if (entryBytes > limits_.entryBytes || archiveBytes > limits_.archiveBytes ||
            cycleBytes_ > limits_.cycleBytes) {
            // An entry over its cap is skipped; past the other caps nothing more is read.
            capped = archiveBytes > limits_.archiveBytes || cycleBytes_ > limits_.cycleBytes;
            good = false;
            break;
        }
        good = static_cast<bool>(out.write(block.data(), got));
    }
    out.close();
    // The stream is tested again after closing, since the last buffered bytes may fail only then.
    // A partial file is removed before anything records it.
    if (!good || !out) {
        Remove(target);
        return false;
    }
    return true;
}

bool IncomingUnpacker::UnpackGzip(const fs::path& file)
{
    if (!StartsWith(file, {kGzipMagic}))
        return false;
    gzFile source = gzopen(file.c_str(), "rb");
    if (source == nullptr)
        return false;
    const fs::path target = MakeIncomingTempFile(incomingCache_, "gzp");
    if (target.empty()) {
        gzclose(source);
        return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    std::array<char, kBlockSize> block;
    std::uint64_t bytes = 0;
    bool good = static_cast<bool>(out);
    while (good) {
        const int got = gzread(source, block.data(), static_cast<unsigned>(block.size()));
        if (got == 0)
            break;
        if (got < 0) {
            good = false;
            break;
        }
        bytes += static_cast<std::uint64_t>(got);
        cycleBytes_ += static_cast<std::uint64_t>(got);
        // There is no archive cap here: the one output file is the whole archive, so the entry cap
        // covers it.
        good = bytes <= limits_.entryBytes && cycleBytes_ <= limits_.cycleBytes &&
               static_cast<bool>(out.write(block.data(), got));
    }
    // A cut-off stream only shows when the reader is closed.
    if (gzclose(source) != Z_OK)
        good = false;
    out.close();
    if (!good || !out) {
        Remove(target);
        return false;
    }
    // The records change only once the output is complete, so a failed gzip leaves history and
    // download record as they were.
    const std::string key = IncomingPathKey(file);
    CKdLoaded* record = FindLoadedRecord(loaded_, key);
    if (record != nullptr)
        ForgetLoadedName(*record, key);
    // The single file takes place 0 and is recorded under the archive's own path, with no entry
    // name added.
    Record(target, IncomingPathText(file), EntryOrder(OrderOf(file), 0), record);
    return true;
}
