#pragma once
// Where a file the programme job unpacked came from: the file in the
// incoming cache folder and its archived name, "<archive path>\<entry
// name>" for an entry of a ZIP or RAR archive, the gzip file's own path for
// its content. Names are Windows-1251; keys are lower case.

#include <filesystem>
#include <string>
#include <utility>

class CKdFileHistory {
public:
    CKdFileHistory(std::filesystem::path saved, std::string savedKey, std::string archivedName)
        : saved_(std::move(saved)), savedKey_(std::move(savedKey)), archivedName_(std::move(archivedName))
    {
    }

    const std::filesystem::path& GetSaved() const { return saved_; }
    const std::string& GetSavedKey() const { return savedKey_; }
    // As the archive named the entry (the case kept).
    const std::string& GetArchivedName() const { return archivedName_; }

private:
    std::filesystem::path saved_;
    std::string savedKey_;
    std::string archivedName_;
};
