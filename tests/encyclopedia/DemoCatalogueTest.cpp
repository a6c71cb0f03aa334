/*
 * Takes the demo source through the whole chain: it is read, built into a file in a temporary
 * folder, opened and searched. Searches with a result list come first, then a selection is marked
 * and searches without a list must find marked entries.
 */
#include <gtest/gtest.h>

#include "encyclopedia/AutoSelectCriteria.h"
#include "encyclopedia/CatalogueFlags.h"
#include "tests/encyclopedia/CatalogueFixture.h"
#include "tests/support/TestText.h"
#include "tools/catalogue/CatalogueBuilder.h"
#include "tools/catalogue/CatalogueSourceReader.h"

namespace {

using namespace enc_test;
using kd::test::W;

// The demo source the program folder is seeded with builds, opens and
// answers the searches the program makes.
TEST(DemoCatalogue, BuildsOpensAndAnswers)
{
    TempFolder folder;
    const CatalogueSource source =
        CatalogueSourceReader::ReadFile(std::filesystem::path(KADRUM_SOURCE_DIR) / "data" / "catalogue" / "demo.tsv");
    CatalogueBuilder(source).Save(folder.Path() / "Kadrum.cta");
    auto opened = Open(folder.Path() / "Kadrum.cta");
    CKdCatalogue& catalogue = *opened.catalogue;
    // A lower bound, so films can be added to the demo source without touching this test.
    EXPECT_GE(catalogue.Films().Count(), 36u);
    EXPECT_EQ(opened.indexes->Festivals().size(), 2u);

    std::vector<std::uint32_t> found;
    EXPECT_TRUE(catalogue.FindMovies({W("Солярис")}, {W("Тарковский, Андрей")}, &found));
    ASSERT_EQ(found.size(), 1u);
    // The search yields a position in the title index; the film's record id has to be taken from
    // that entry.
    const auto solaris = catalogue.GetMovie(opened.indexes->Titles()[found[0]].RecordId());
    EXPECT_EQ(solaris->Year() + kYearBase, 1972);
    // The list still holds the film position from above, so only the returned answer is looked at
    // here.
    EXPECT_TRUE(catalogue.FindPersons(W("Андрей, Тарковский"), PersonRole::kDirector, &found));

    // Has to precede the searches below, which pass no list and so depend on the marks.
    catalogue.MarkAutoSelection({10}, AutoSelect::kDefaultCriteria, {W("космос")});
    EXPECT_TRUE(catalogue.FindMovies({W("Криминальное чтиво")}, {}, nullptr));
    EXPECT_TRUE(catalogue.FindMovies({W("Звёздные войны")}, {}, nullptr));
    EXPECT_TRUE(catalogue.FindPersonsByNames({W("Феллини, Федерико")}, PersonRole::kDirector, nullptr));
}

} // namespace
