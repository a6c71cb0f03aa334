#pragma once
// Unpacking of the archives that reach the incoming folders: ZIP and RAR
// (through libarchive) and gzip (through zlib), each known by its magic
// bytes. Every file entry is written under a new unique name with the
// prefix "zip", "rar" or "gzp" into the incoming cache folder and recorded
// with its archived name; folders, links and other entries that are no
// files are skipped, and an entry's stored path is never used. Unpacking
// stops at the caps on an entry, an archive and a whole scan cycle, so that
// a small archive cannot fill the disk.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "loading/CKdFileHistory.h"
#include "loading/LoadedRecords.h"

class IncomingUnpacker {
public:
    struct Limits {
        std::uint64_t entryBytes = std::uint64_t{256} << 20;
        std::uint64_t archiveBytes = std::uint64_t{512} << 20;
        std::uint64_t cycleBytes = std::uint64_t{1} << 30;
        int entries = 10000;
    };

    // The history and the loaded-file records are the job's; both outlive
    // the unpacker.
    IncomingUnpacker(std::filesystem::path incomingCache, std::vector<CKdFileHistory>& history,
                     const LoadedRecords& loaded, Limits limits);

    // Each is true when the file was such an archive and was unpacked
    // completely (an empty archive too); false otherwise, and the file is
    // then a plain file. Entries written before a failure stay, with their
    // records. The record of the download, when there is one, names the
    // unpacked files instead of the archive.
    bool UnpackZip(const std::filesystem::path& file);
    bool UnpackGzip(const std::filesystem::path& file);
    bool UnpackRar(const std::filesystem::path& file);

    // A new scan cycle: its cap starts anew.
    void StartCycle() { cycleBytes_ = 0; }

    // Where a file of the incoming folders comes in a scan, so that the
    // same incoming files are always taken in the same order whatever
    // names they were unpacked under: a file's own name (as the user or the
    // download gave it), an unpacked entry's its archive's key followed by
    // its place in the archive. Compared byte-wise.
    std::string OrderOf(const std::filesystem::path& file) const;

private:
    bool UnpackArchive(const std::filesystem::path& file, bool zip);
    // Writes the current entry into a new file; false (and no file) when it
    // failed or hit a cap.
    bool ExtractEntry(struct archive* reader, const std::filesystem::path& target, std::uint64_t& archiveBytes,
                      bool& capped);
    void Record(const std::filesystem::path& saved, std::string archivedName, std::string order, CKdLoaded* record);
    // The order key of the archive's entry at that place (counted from 1).
    static std::string EntryOrder(const std::string& archiveOrder, int entry);

    std::filesystem::path incomingCache_;
    std::vector<CKdFileHistory>& history_;
    const LoadedRecords& loaded_;
    Limits limits_;
    std::uint64_t cycleBytes_ = 0;
};
