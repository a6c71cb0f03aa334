#pragma once
// A job's own view of the film encyclopedia: a catalogue of its own on the
// application's shared indexes, opened on the job's thread, so that the job
// never touches the caches of the user interface.

#include <filesystem>
#include <memory>

#include "encyclopedia/CKdCatalogueLookup.h"

class CKdCatIndexes;
class CKdCatalogue;

// The catalogue is held as the first base, so that it is there before the
// lookup on it is made and goes after it.
class JobCatalogue : private std::unique_ptr<CKdCatalogue>, public CKdCatalogueLookup {
public:
    explicit JobCatalogue(std::unique_ptr<CKdCatalogue> catalogue);
    ~JobCatalogue() override;

    // The catalogue of the file on the indexes, its arrays loaded; null
    // without indexes or when the file cannot be read.
    static std::unique_ptr<CatalogueLookup> Open(std::shared_ptr<CKdCatIndexes> indexes,
                                                 const std::filesystem::path& file);
};
