#include "tests/encyclopedia/CatalogueFixture.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tools/catalogue/CatalogueSourceReader.h"

namespace enc_test {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kadrum-enc-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CatalogueSource TinySource()
{
    return CatalogueSourceReader::ReadFile(std::filesystem::path(KADRUM_FIXTURES_DIR) / "encyclopedia" / "tiny.tsv");
}

OpenedCatalogue Open(const std::filesystem::path& path)
{
    OpenedCatalogue opened;
    opened.indexes = std::make_shared<CKdCatIndexes>();
    opened.catalogue = std::make_unique<CKdCatalogue>(opened.indexes, path);
    opened.indexes->Load(opened.catalogue->Store());
    opened.catalogue->LoadArrays();
    return opened;
}

} // namespace enc_test
