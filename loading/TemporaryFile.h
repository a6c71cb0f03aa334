#pragma once
// A file of the job's own under a unique name, removed when the object
// goes unless it was let go.

#include <filesystem>
#include <string_view>
#include <utility>

class TemporaryFile {
public:
    // A new empty file "<prefix>XXXXXX" in the folder (mode 0600), the
    // folder made when missing; Empty() when none could be made.
    static TemporaryFile Make(const std::filesystem::path& folder, std::string_view prefix);

    explicit TemporaryFile(std::filesystem::path path = {}) : path_(std::move(path)) {}
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept : path_(other.Release()) {}
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Empty() const { return path_.empty(); }
    // The file stays; the object forgets it.
    std::filesystem::path Release() { return std::exchange(path_, std::filesystem::path()); }

private:
    std::filesystem::path path_;
};
