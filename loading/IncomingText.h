#pragma once
// The text step of the recognition of an incoming file: the page without its
// HTML, the code page it is written in, and its conversion to Windows-1251
// for the listing readers. Written files end their lines with a line feed.

#include <filesystem>

// The code pages a text may arrive in, with the values the recognition
// uses.
enum class IncomingCodePage : int {
    Utf8 = -3,
    Unrecognised = -2, // nothing recognisable, or the file cannot be read
    Ascii = -1,        // no byte above 0x7F
    Dos866 = 0,
    Windows1251 = 1,
    Koi8R = 2,
    Iso8859_5 = 3,
};

// The file's text (up to its first zero byte) without HTML, as text lines.
// False when it cannot be read or written.
bool PrepareText(const std::filesystem::path& source, const std::filesystem::path& destination);

// Judged by the first 32 KB: a file that starts with the UTF-8 XML
// declaration, or holds well-formed UTF-8 beyond ASCII, is UTF-8; otherwise
// the Cyrillic code page in which frequent Russian word endings and words
// occur most often.
IncomingCodePage DetectCodePage(const std::filesystem::path& file);

// Writes the file's text in Windows-1251; false when the page is
// unrecognised or a file cannot be read or written.
bool ConvertCodePage(const std::filesystem::path& source, const std::filesystem::path& destination,
                     IncomingCodePage page);
bool ConvertUtf8File(const std::filesystem::path& source, const std::filesystem::path& destination);
