#pragma once
// C streams owned by a handle, and the opening of the files the program
// appends to under fixed names (logs and the like), which a link planted at
// such a name must not redirect.

#include <cstdio>
#include <filesystem>
#include <memory>

namespace kd {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for appending in binary mode, made (mode 0666 less the
// umask) when missing; null when it cannot be opened or a symbolic link
// stands at its name.
UniqueFile OpenForAppending(const std::filesystem::path& path);

} // namespace kd
