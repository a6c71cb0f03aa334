#pragma once
// The demo encyclopedia the program folder is seeded with, built into a
// temporary folder and opened as the application opens it, with lookups of
// its films and persons by their Russian texts.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "encyclopedia/CatalogueFlags.h"
#include "tests/encyclopedia/CatalogueFixture.h"
#include "tests/support/TestText.h"
#include "tools/catalogue/CatalogueBuilder.h"
#include "tools/catalogue/CatalogueSourceReader.h"

namespace views_test {

class DemoCatalogue {
public:
    DemoCatalogue()
    {
        const CatalogueSource source = CatalogueSourceReader::ReadFile(std::filesystem::path(KADRUM_SOURCE_DIR) /
                                                                       "data" / "catalogue" / "demo.tsv");
        CatalogueBuilder(source).Save(folder_.Path() / "Kadrum.cta");
        opened_ = enc_test::Open(folder_.Path() / "Kadrum.cta");
    }

    CKdCatalogue& Get() { return *opened_.catalogue; }

    // The title entry of the Russian title (UTF-8).
    std::uint32_t Title(const char* utf8)
    {
        std::vector<std::uint32_t> found;
        Get().FindMovies({kd::test::W(utf8)}, {}, &found);
        for (const std::uint32_t entry : found) {
            if ((Get().Indexes().Titles()[entry].Flags() & MovieFlag::kRussianTitle) != 0)
                return entry;
        }
        ADD_FAILURE() << "no film " << utf8;
        return 0;
    }
    std::uint32_t Film(const char* utf8) { return Get().Indexes().Titles()[Title(utf8)].RecordId(); }
    // The person position of the stored name (UTF-8).
    std::uint32_t Person(const char* utf8)
    {
        std::vector<std::uint32_t> found;
        if (!Get().FindPersons(kd::test::W(utf8), PersonRole::kSearchMask, &found) || found.empty()) {
            ADD_FAILURE() << "no person " << utf8;
            return 0;
        }
        return found.front();
    }

private:
    enc_test::TempFolder folder_;
    enc_test::OpenedCatalogue opened_;
};

} // namespace views_test
