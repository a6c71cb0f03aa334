#pragma once
// The encyclopedia of a program folder opened read-only as the program opens
// it at start (fresh indexes, then the arrays), with the lookup the database
// merges and the delivery preparation search through.

#include <filesystem>
#include <memory>

#include "encyclopedia/CKdCatalogueLookup.h"

class CKdCatalogue;
class CKdCatIndexes;

class ProgramEncyclopedia {
public:
    // Throws (kd::FileException, CatalogueError) when the file is missing or
    // damaged.
    explicit ProgramEncyclopedia(const std::filesystem::path& file);
    ~ProgramEncyclopedia();
    ProgramEncyclopedia(const ProgramEncyclopedia&) = delete;
    ProgramEncyclopedia& operator=(const ProgramEncyclopedia&) = delete;

    CKdCatalogue& Catalogue() { return *catalogue_; }
    CKdCatalogueLookup& Lookup() { return *lookup_; }

private:
    std::shared_ptr<CKdCatIndexes> indexes_;
    std::unique_ptr<CKdCatalogue> catalogue_;
    std::unique_ptr<CKdCatalogueLookup> lookup_;
};
