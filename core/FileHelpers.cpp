/*
 * Wraps stream and filesystem calls so that their error state becomes a plain return value. The
 * file checksum is built from the in-memory one, chunk by chunk, so both agree on the same bytes.
 */
#include "core/FileHelpers.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

bool WriteFileText(std::FILE* file, std::string_view text, bool crlf)
{
    if (file == nullptr) return false;
    if (!crlf) return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    std::string copy;
    copy.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        // The text must have bare "\n" line ends; an existing "\r\n" would come out as "\r\r\n".
        if (c == '\n') copy += '\r';
        copy += c;
    }
    return std::fwrite(copy.data(), 1, copy.size(), file) == copy.size();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the file only now, so the result is taken after the flush. A failed
    // open gives false here too.
    return static_cast<bool>(out.flush());
}

void DeleteFilesInFolder(const std::filesystem::path& folder)
{
    // The error_code forms throw nothing: a folder that vanishes or an entry
    // that cannot be deleted just ends or skips.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // This follows links: a link to a directory stays, while a link to a file is itself
        // removed.
        if (it->is_directory(ignored)) continue;
        std::filesystem::remove(it->path(), ignored);
    }
}

std::uint32_t SumFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::uint32_t sum = 0;
    std::vector<char> buffer(65536);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually falls short and sets the fail state, yet its bytes count: 70000
        // bytes are summed as 65536 and then 4464.
        sum = SumBytes(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())), sum);
    }
    return sum;
}

std::uint32_t SumBytes(std::string_view bytes, std::uint32_t sum)
{
    for (const char c : bytes) sum += static_cast<unsigned char>(c);
    return sum;
}
