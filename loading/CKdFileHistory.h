#pragma once
// Where a file the programme job unpacked came from: the file in the
// incoming cache folder and its archived name, "<archive path>\<entry
// name>" for an entry of a ZIP or RAR archive, the gzip file's own path for
// its content. Names are Windows-1251; keys are lower case. Its order key
// places it among the files of a scan (IncomingUnpacker::OrderOf).

#include <filesystem>
#include <string>
#include <utility>

class CKdFileHistory {
public:
    CKdFileHistory(std::filesystem::path saved, std::string savedKey, std::string archivedName,
                   std::string order = {})
        : saved_(std::move(saved)), savedKey_(std::move(savedKey)), archivedName_(std::move(archivedName)),
          order_(std::move(order))
    {
    }

    const std::filesystem::path& GetSaved() const { return saved_; }
    const std::string& GetSavedKey() const { return savedKey_; }
    // As the archive named the entry (the case kept).
    const std::string& GetArchivedName() const { return archivedName_; }
    const std::string& GetOrder() const { return order_; }

private:
    std::filesystem::path saved_;
    std::string savedKey_;
    std::string archivedName_;
    std::string order_;
};
