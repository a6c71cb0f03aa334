#pragma once
// The encyclopedia file opened read-only, with a position of its own. Several
// stores (the application's and each worker job's) may have it open at once.

#include <cstddef>
#include <cstdint>
#include <filesystem>

class StoreFile {
public:
    // Throws kd::FileException when the file cannot be opened.
    explicit StoreFile(const std::filesystem::path& path);
    ~StoreFile();

    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    std::uint64_t Size() const { return size_; }
    std::uint64_t GetPosition() const { return position_; }
    void Seek(std::uint64_t position) { position_ = position; }

    // Reads exactly n bytes at the position and advances it; throws
    // CatalogueError when the file ends first.
    void Read(void* buffer, std::size_t n);

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    std::filesystem::path path_;
};
