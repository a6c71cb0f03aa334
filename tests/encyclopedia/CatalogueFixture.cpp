/*
 * Supplies the tests with the tiny source and with opened catalogue files, both halves of which
 * the caller then owns.
 */
#include "tests/encyclopedia/CatalogueFixture.h"

#include "tools/catalogue/CatalogueSourceReader.h"

namespace enc_test {

CatalogueSource TinySource()
{
    return CatalogueSourceReader::ReadFile(std::filesystem::path(KADRUM_FIXTURES_DIR) / "encyclopedia" / "tiny.tsv");
}

OpenedCatalogue Open(const std::filesystem::path& path)
{
    OpenedCatalogue opened;
    opened.indexes = std::make_shared<CKdCatIndexes>();
    opened.catalogue = std::make_unique<CKdCatalogue>(opened.indexes, path);
    // The index is read through the catalogue's own store, so the catalogue is constructed first,
    // and LoadArrays runs once the index is loaded.
    opened.indexes->Load(opened.catalogue->Store());
    opened.catalogue->LoadArrays();
    return opened;
}

} // namespace enc_test
