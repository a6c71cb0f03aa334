/*
 * Opens the catalogue file for reading, fills the shared indexes from its store before the arrays
 * load, and only then builds the lookup over the catalogue.
 */
#include "tools/recognise/ProgramEncyclopedia.h"

#include "encyclopedia/CKdCatIndexes.h"
#include "encyclopedia/CKdCatalogue.h"

ProgramEncyclopedia::ProgramEncyclopedia(const std::filesystem::path& file)
    : indexes_(std::make_shared<CKdCatIndexes>()),
      catalogue_(std::make_unique<CKdCatalogue>(indexes_, file, CKdStore::kModeRead))
{
    indexes_->Load(catalogue_->Store());
    catalogue_->LoadArrays();
    lookup_ = std::make_unique<CKdCatalogueLookup>(*catalogue_);
}

ProgramEncyclopedia::~ProgramEncyclopedia() = default;
