#pragma once
// The first bytes of a file, for readers that never look further.

#include <cstddef>
#include <filesystem>
#include <string>

// Up to limit bytes from the start of the file; false when it cannot be read.
bool ReadFileHead(const std::filesystem::path& path, std::size_t limit, std::string& bytes);
