#pragma once
// One file the programme job met in an incoming folder: where it is, its
// size and last-write time when it was met (a file whose size or time
// changed is a new file), the modules that tried to recognise it, and
// whether it is done with. A file unpacked from an archive under a ".ndx"
// or ".pdt" name, or lying loose under one, is one half of a JTV pair.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class CKdFileInfo {
public:
    enum class Kind { Plain = 0, JtvIndex = 1, JtvData = 2 };

    // key: the path as the job compares paths (Windows-1251, lower case).
    CKdFileInfo(std::filesystem::path path, std::string key, std::uintmax_t size, std::int64_t writeTime, Kind kind)
        : path_(std::move(path)), key_(std::move(key)), size_(size), writeTime_(writeTime), kind_(kind)
    {
    }

    const std::filesystem::path& GetPath() const { return path_; }
    const std::string& GetKey() const { return key_; }
    std::uintmax_t GetSize() const { return size_; }
    // Nanoseconds of the file system's clock.
    std::int64_t GetWriteTime() const { return writeTime_; }
    Kind GetKind() const { return kind_; }

    // The module names of the recognisers that tried the file, in order.
    std::vector<std::string>& Tried() { return tried_; }
    const std::vector<std::string>& Tried() const { return tried_; }
    bool IsDone() const { return done_; }
    void SetDone() { done_ = true; }
    // Set until the file's first recognition.
    bool IsPending() const { return pending_; }
    void ClearPending() { pending_ = false; }

private:
    std::filesystem::path path_;
    std::string key_;
    std::uintmax_t size_;
    std::int64_t writeTime_;
    Kind kind_;
    std::vector<std::string> tried_;
    bool done_ = false;
    bool pending_ = true;
};
