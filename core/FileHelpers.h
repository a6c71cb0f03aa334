#pragma once
// Small file operations shared by the program and the jobs. None of them
// reports to the user; each gives its failure value instead.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Writes the bytes of the text, without a terminating zero; with crlf every
// "\n" is written as "\r\n". False when not every byte was written.
bool WriteFileText(std::FILE* file, std::string_view text, bool crlf);

// The whole file's bytes; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
// Replaces the file's content by the bytes; false when not every byte was
// written.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

// Deletes every entry of the folder that is not a directory; failures are
// ignored. The folder may end with a separator or not.
void DeleteFilesInFolder(const std::filesystem::path& folder);

// The sum of the file's bytes, taken unsigned, in 32 bits with wrap-around:
// the checksum of staged module files. A read failure gives the sum so far, 0
// when the file cannot be opened.
std::uint32_t SumFileBytes(const std::filesystem::path& file);
// The same sum carried on over more bytes.
std::uint32_t SumBytes(std::string_view bytes, std::uint32_t sum = 0);
