#pragma once
// Encyclopedia files for the tests: a temporary folder, files built from a
// catalogue source, and the opening sequence of the application.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/CKdCatalogue.h"
#include "tools/catalogue/CatalogueSource.h"

namespace enc_test {

// A folder of its own, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

// The tiny hand-written source of the fixtures folder.
CatalogueSource TinySource();

// The shared index object and one catalogue on it, opened as the application
// opens them.
struct OpenedCatalogue {
    std::shared_ptr<CKdCatIndexes> indexes;
    std::unique_ptr<CKdCatalogue> catalogue;
};
OpenedCatalogue Open(const std::filesystem::path& path);

} // namespace enc_test
