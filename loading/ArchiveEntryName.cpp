/*
 * Works out the Windows-1251 file name of an archive entry whose stored encoding is uncertain. A
 * ZIP name made up only of DOS Latin characters is turned back into the bytes it was read from;
 * those bytes, or the raw ones when there is no UTF-8 form, are then judged to be UTF-8 or code
 * page 866. Other names with a UTF-8 form are converted directly. Either way only the last path
 * part is returned.
 */
#include "loading/ArchiveEntryName.h"

#include <archive_entry.h>

#include <array>
#include <optional>
#include <string_view>

#include "loading/IncomingPaths.h"
#include "platform/text/Cp1251.h"

namespace {

// The characters of the DOS Latin page's bytes 0x80 to 0xFF.
constexpr std::array<char32_t, 128> kDosLatinHigh{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Handles two and three byte sequences, which covers the table, whose codes run from 0x00A0 to
// 0x25A0. For example 0x00C7 gives C3 87 and 0x2591 gives E2 96 91.
std::string Utf8Of(char32_t code)
{
    std::string out;
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
    return out;
}

// The bytes of a UTF-8 text that holds only characters of the DOS Latin
// page; nothing when it holds another.
std::optional<std::string> DosLatinBytes(std::string_view utf8)
{
    // Built once, on the first call; position i holds the UTF-8 form of byte 0x80 + i.
    static const std::array<std::string, 128> sequences = [] {
        std::array<std::string, 128> table;
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = Utf8Of(kDosLatinHigh[i]);
        return table;
    }();
    std::string bytes;
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            bytes += utf8[at++];
            continue;
        }
        std::size_t found = sequences.size();
        // No UTF-8 sequence is the beginning of another, so the first match is the only one.
        for (std::size_t i = 0; i < sequences.size() && found == sequences.size(); ++i)
            if (utf8.substr(at, sequences[i].size()) == sequences[i])
                found = i;
        if (found == sequences.size())
            return std::nullopt;
        // A name shown with U+00C7 matches at position 0 and yields byte 0x80, which code page 866
        // reads as the Cyrillic capital А.
        bytes += static_cast<char>(0x80 + found);
        at += sequences[found].size();
    }
    return bytes;
}

// Plain ASCII is valid UTF-8 as well, so validity alone would not tell the two encodings apart.
bool HasHighBytes(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace

// With both pointers null the bytes stay empty, and so does the name.
std::string DecodeArchiveEntryName(const char* utf8, const char* raw, bool zip)
{
    std::string bytes;
    if (utf8 != nullptr) {
        const std::optional<std::string> dos = zip ? DosLatinBytes(utf8) : std::nullopt;
        // A character outside the DOS Latin page, such as a Cyrillic letter, shows that the name
        // was not read through that page, so its UTF-8 form is taken as it stands.
        if (!dos)
            return std::string(BaseName(kd::Utf8ToCp1251(utf8)));
        bytes = *dos;
    } else if (raw != nullptr) {
        bytes = raw;
    }
    // Bytes that are well-formed UTF-8 beyond ASCII are taken for UTF-8,
    // as DOS Cyrillic names hardly ever are.
    const std::string name = HasHighBytes(bytes) && kd::IsValidUtf8(bytes) ? kd::Utf8ToCp1251(bytes)
                                                                           : kd::Cp866ToCp1251(bytes);
    return std::string(BaseName(name));
}

std::string ArchiveEntryName(archive_entry* entry, bool zip)
{
    return DecodeArchiveEntryName(archive_entry_pathname_utf8(entry), archive_entry_pathname(entry), zip);
}
