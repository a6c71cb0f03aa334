#pragma once
// Encyclopedia files for the tests: a temporary folder, files built from a
// catalogue source, and the opening sequence of the application.

#include <filesystem>
#include <memory>

#include "encyclopedia/CKdCatalogue.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"
#include "tools/catalogue/CatalogueSource.h"

namespace enc_test {

// The shared folder and file helpers, under the names these tests use.
using kd::test::ReadBytes;
using kd::test::TempFolder;
using kd::test::WriteFile;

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
