/*
 * Opens a read-only catalogue for one job and returns it as a lookup that owns it.
 */
#include "shell/JobCatalogue.h"

#include "encyclopedia/CKdCatalogue.h"

// The double dereference goes through the unique_ptr base to the catalogue itself, so the pointer
// passed in must not be null.
JobCatalogue::JobCatalogue(std::unique_ptr<CKdCatalogue> catalogue)
    : std::unique_ptr<CKdCatalogue>(std::move(catalogue)), CKdCatalogueLookup(**this)
{
}

JobCatalogue::~JobCatalogue() = default;

std::unique_ptr<CatalogueLookup> JobCatalogue::Open(std::shared_ptr<CKdCatIndexes> indexes,
                                                    const std::filesystem::path& file)
{
    if (!indexes)
        return nullptr;
    try {
        auto catalogue = std::make_unique<CKdCatalogue>(std::move(indexes), file, CKdStore::kModeRead);
        catalogue->LoadArrays();
        return std::make_unique<JobCatalogue>(std::move(catalogue));
    } catch (const std::exception&) {
        return nullptr;
    }
}
