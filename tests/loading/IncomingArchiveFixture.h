#pragma once
// Archives made by the tests byte by byte, so that names, flags and damage
// are exactly as a test wants them: stored ZIP and RAR 4 archives and gzip
// streams.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kd::test {

inline void PutLE(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::uint32_t Crc(std::string_view bytes)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

struct ArchiveEntry {
    std::string name; // the stored bytes
    std::string data;
    enum Kind { File, Folder, Link } kind = File;
    bool utf8 = false; // ZIP: the UTF-8 name flag; RAR: a Unicode name
};

// A ZIP archive of stored entries made on a Unix system (a link carries its
// target as data).
inline std::string StoredZip(const std::vector<ArchiveEntry>& entries)
{
    std::string zip;
    std::string directory;
    for (const ArchiveEntry& entry : entries) {
        const std::uint32_t offset = static_cast<std::uint32_t>(zip.size());
        const std::uint32_t crc = Crc(entry.data);
        const std::uint32_t flags = entry.utf8 ? 0x0800 : 0;
        const auto common = [&](std::string& out) {
            PutLE(out, 20, 2);
            PutLE(out, flags, 2);
            PutLE(out, 0, 2);      // stored
            PutLE(out, 0, 2);      // time
            PutLE(out, 0x21, 2);   // 1 January 1980
            PutLE(out, crc, 4);
            PutLE(out, static_cast<std::uint32_t>(entry.data.size()), 4);
            PutLE(out, static_cast<std::uint32_t>(entry.data.size()), 4);
            PutLE(out, static_cast<std::uint32_t>(entry.name.size()), 2);
            PutLE(out, 0, 2);
        };
        PutLE(zip, 0x04034b50, 4);
        common(zip);
        zip += entry.name + entry.data;
        PutLE(directory, 0x02014b50, 4);
        PutLE(directory, 0x0314, 2); // made on Unix
        common(directory);
        PutLE(directory, 0, 2);
        PutLE(directory, 0, 2);
        PutLE(directory, 0, 2);
        const std::uint32_t mode = entry.kind == ArchiveEntry::Link     ? 0120777
                                   : entry.kind == ArchiveEntry::Folder ? 040755
                                                                        : 0100644;
        PutLE(directory, mode << 16, 4);
        PutLE(directory, offset, 4);
        directory += entry.name;
    }
    const std::uint32_t start = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    PutLE(zip, 0x06054b50, 4);
    PutLE(zip, 0, 4);
    PutLE(zip, static_cast<std::uint32_t>(entries.size()), 2);
    PutLE(zip, static_cast<std::uint32_t>(entries.size()), 2);
    PutLE(zip, static_cast<std::uint32_t>(directory.size()), 4);
    PutLE(zip, start, 4);
    PutLE(zip, 0, 2);
    return zip;
}

inline std::string RarBlock(std::uint8_t type, std::uint16_t flags, std::string_view body)
{
    std::string header;
    PutLE(header, type, 1);
    PutLE(header, flags, 2);
    PutLE(header, static_cast<std::uint32_t>(7 + body.size()), 2);
    header += body;
    std::string block;
    PutLE(block, Crc(header) & 0xFFFF, 2);
    return block + header;
}

// A RAR 4 archive of stored entries (a Unicode name is stored after the
// plain one and a zero byte, as UTF-8 bytes the reader takes for itself).
inline std::string StoredRar(const std::vector<ArchiveEntry>& entries)
{
    std::string rar("Rar!\x1a\x07\x00", 7);
    rar += RarBlock(0x73, 0, std::string(6, '\0'));
    for (const ArchiveEntry& entry : entries) {
        std::string body;
        PutLE(body, static_cast<std::uint32_t>(entry.data.size()), 4);
        PutLE(body, static_cast<std::uint32_t>(entry.data.size()), 4);
        PutLE(body, 0, 1);                 // made on DOS
        PutLE(body, Crc(entry.data), 4);
        PutLE(body, 0x5A210000, 4);        // 1 January 2025
        PutLE(body, 20, 1);
        PutLE(body, 0x30, 1);              // stored
        PutLE(body, static_cast<std::uint32_t>(entry.name.size()), 2);
        PutLE(body, entry.kind == ArchiveEntry::Folder ? 0x10 : 0x20, 4);
        body += entry.name;
        const std::uint16_t flags = 0x8000 | (entry.kind == ArchiveEntry::Folder ? 0xE0 : 0);
        rar += RarBlock(0x74, flags, body) + entry.data;
    }
    rar += std::string("\xc4\x3d\x7b\x00\x40\x07\x00", 7);
    return rar;
}

// The bytes as one gzip member.
inline std::string Gzip(std::string_view bytes)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace kd::test
