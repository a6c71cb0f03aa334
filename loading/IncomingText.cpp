/*
 * Brings an incoming file to Windows-1251 in separate steps. PrepareText strips the HTML,
 * DetectCodePage judges the encoding from a sample of the file's head, and ConvertCodePage takes
 * that verdict and writes the converted file. The verdict's values 0 to 3 double as indexes into
 * kPages, so the enumeration and that table must keep the same order. Nothing is kept between
 * calls except the pattern table.
 */
#include "loading/IncomingText.h"

#include <array>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/HtmlText.h"
#include "loading/FileHead.h"
#include "loading/TextLineReader.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/FileException.h"
#include "platform/text/Cp1251.h"
#include "platform/text/CyrillicLetters.h"
#include "platform/text/StringOps.h"

namespace {

// Also the test for a cut sample: a head of exactly this size may stop in the middle of a
// character.
constexpr std::size_t kSampleLimit = 0x8000;
constexpr std::string_view kUtf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kPunctuation = ".:;,!?([{\"'";

// The pages in the order of their values 0 to 3.
constexpr std::array<kd::CyrillicCodePage, 4> kPages = {kd::CyrillicCodePage::Dos866,
                                                        kd::CyrillicCodePage::Windows1251,
                                                        kd::CyrillicCodePage::Koi8R,
                                                        kd::CyrillicCodePage::Iso8859_5};

// Frequent word endings followed by a blank, and two frequent words.
const std::array<std::array<std::string, 6>, 4>& Patterns()
{
    // Built on first use and shared afterwards. Each phrase is written once in Windows-1251 and
    // re-encoded, so a row holds the bytes the same six phrases have in the page at that index of
    // kPages.
    static const auto patterns = [] {
        const std::array<std::string, 6> windows = {
            kd::Utf8ToCp1251("ый "), kd::Utf8ToCp1251("ие "), kd::Utf8ToCp1251("ий "),
            kd::Utf8ToCp1251("ая "), kd::Utf8ToCp1251(" и "), kd::Utf8ToCp1251(" что ")};
        std::array<std::array<std::string, 6>, 4> rows;
        for (std::size_t page = 0; page < kPages.size(); ++page) {
            for (std::size_t i = 0; i < windows.size(); ++i)
                rows[page][i] = kd::LettersFromCp1251(windows[i], kPages[page]);
        }
        return rows;
    }();
    return patterns;
}

// The whole file; false when it cannot be read.
bool ReadAll(const std::filesystem::path& file, std::string& bytes)
{
    try {
        const std::vector<std::uint8_t> content = kd::DiskFile::ReadAll(file);
        bytes.assign(content.begin(), content.end());
        return true;
    } catch (const kd::FileException&) {
        return false;
    }
}

bool WriteAll(const std::filesystem::path& file, std::string_view text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so the state is tested only afterwards; a full disk may not show
    // any earlier.
    out.close();
    return !out.fail();
}

// A sample cut at the limit may end inside a character.
std::string_view WithoutCutCharacter(std::string_view bytes)
{
    // Steps back over continuation bytes to the last lead byte and compares the length it
    // announces with the bytes present. For an ending E2 82, the first step skips 82, the second
    // finds E2, which announces 3 bytes where only 2 are there, and both are dropped. A complete
    // character is kept.
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const unsigned char c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? bytes.substr(0, bytes.size() - back) : bytes;
    }
    return bytes;
}

std::size_t CountOccurrences(std::string_view sample, std::string_view pattern)
{
    std::size_t count = 0;
    // Moving on by a single byte lets matches overlap, so a blank that ends one match can begin
    // the next.
    for (std::size_t at = sample.find(pattern); at != std::string_view::npos; at = sample.find(pattern, at + 1))
        ++count;
    return count;
}

} // namespace

bool PrepareText(const std::filesystem::path& source, const std::filesystem::path& destination)
{
    std::string bytes;
    if (!ReadAll(source, bytes))
        return false;
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    std::string text = HtmlToText(bytes);
    kd::Replace(text, "\r\n", "\n");
    return WriteAll(destination, text);
}

IncomingCodePage DetectCodePage(const std::filesystem::path& file)
{
    std::string bytes;
    if (!ReadFileHead(file, kSampleLimit, bytes))
        return IncomingCodePage::Unrecognised;
    bool declared = true;
    bool ascii = true;
    // Filled from the first byte above 0x7F onwards. Control characters become blanks in it, so a
    // word at the end of a line still matches a pattern that ends in a blank.
    std::string sample;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (i < kUtf8Declaration.size() && bytes[i] != kUtf8Declaration[i])
            declared = false;
        if (c > 0x7F)
            ascii = false;
        if (!ascii)
            sample += c < 0x80 && (c <= ' ' || c == 0x7F) ? ' ' : static_cast<char>(c);
    }
    if (declared)
        return IncomingCodePage::Utf8;
    if (ascii)
        return IncomingCodePage::Ascii;
    // Russian text in any of the single-byte pages is never well-formed
    // UTF-8, so a page without the declaration is still not mistaken.
    const std::string_view read = bytes.size() == kSampleLimit ? WithoutCutCharacter(bytes) : bytes;
    if (kd::IsValidUtf8(read))
        return IncomingCodePage::Utf8;

    // An ending before a comma or full stop must count too: after this step "новый," ends in a
    // blank and matches "ый ".
    for (char& c : sample) {
        if (kPunctuation.find(c) != std::string_view::npos)
            c = ' ';
    }
    std::array<std::size_t, 4> counts{};
    std::size_t sum = 0;
    for (std::size_t page = 0; page < kPages.size(); ++page) {
        for (const std::string& pattern : Patterns()[page])
            counts[page] += CountOccurrences(sample, pattern);
        sum += counts[page];
    }
    // Without a single match there is nothing to compare, and the shares below would divide by
    // zero.
    if (sum == 0)
        return IncomingCodePage::Unrecognised;
    IncomingCodePage best = IncomingCodePage::Unrecognised;
    double bestShare = 0;
    for (std::size_t page = 0; page < kPages.size(); ++page) {
        // Each page's percentage of all matches. Counts of 3, 9, 0 and 0 give shares of 25, 75, 0
        // and 0, so index 1, Windows1251, wins. The comparison is strict, so on a tie the earlier
        // page stays.
        const double share = static_cast<double>(counts[page]) * 100.0 / static_cast<double>(sum);
        if (share > bestShare) {
            bestShare = share;
            best = static_cast<IncomingCodePage>(page);
        }
    }
    return best;
}

bool ConvertCodePage(const std::filesystem::path& source, const std::filesystem::path& destination,
                     IncomingCodePage page)
{
    switch (page) {
    // ASCII bytes mean the same in Windows-1251, so neither page needs its letters converted.
    case IncomingCodePage::Ascii:
    case IncomingCodePage::Windows1251: {
        std::error_code error;
        std::filesystem::copy_file(source, destination, std::filesystem::copy_options::overwrite_existing, error);
        return !error;
    }
    case IncomingCodePage::Utf8:
        return ConvertUtf8File(source, destination);
    case IncomingCodePage::Unrecognised:
        return false;
    case IncomingCodePage::Dos866:
    case IncomingCodePage::Koi8R:
    case IncomingCodePage::Iso8859_5:
        break;
    }
    TextLineReader reader(source);
    if (!reader.IsOpen())
        return false;
    // The negative values have all returned above, so the index lies within kPages.
    const kd::CyrillicCodePage letters = kPages[static_cast<std::size_t>(page)];
    std::string text;
    std::string line;
    while (reader.ReadLine(line)) {
        kd::LettersToCp1251(line, letters);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += line;
        text += '\n';
    }
    return WriteAll(destination, text);
}

bool ConvertUtf8File(const std::filesystem::path& source, const std::filesystem::path& destination)
{
    std::string bytes;
    if (!ReadAll(source, bytes))
        return false;
    std::string_view text = bytes;
    // The mark is dropped before the conversion because Windows-1251 has no character for it.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::string converted = kd::Utf8ToCp1251(text);
    kd::Replace(converted, "\r\n", "\n");
    return WriteAll(destination, converted);
}
