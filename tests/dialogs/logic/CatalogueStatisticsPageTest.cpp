/*
 * Renders the statistics page of a small opened catalogue and looks for its film count in the
 * HTML. The style sheet is sought in the chosen design folder and then in the default one, and
 * without either the result is empty.
 */
#include "dialogs/logic/CatalogueStatisticsPage.h"

#include <gtest/gtest.h>

#include "encyclopedia/CKdCatalogue.h"
#include "platform/text/Cp1251.h"
#include "tests/encyclopedia/TinyCatalogue.h"
#include "tests/support/TestText.h"
#include "tests/support/TempFolder.h"

namespace {

using enc_test::TinyCatalogue;
using kd::test::U;

HtmlFolders ShippedDesign(const std::string& chosen)
{
    // The chosen folder is the caller's, while the default one is the design shipped in the source
    // tree. Both paths are converted to CP1251.
    HtmlFolders folders;
    folders.design = kd::Utf8ToCp1251(chosen);
    folders.defaultDesign = kd::Utf8ToCp1251(KADRUM_SOURCE_DIR "/data/Design/Default/");
    return folders;
}

// The shipped style sheet shows the encyclopedia's counts; without one
// there is no page.
TEST(CatalogueStatisticsPageTest, TheCountsShowThroughTheDesignsStyleSheet)
{
    enc_test::OpenedCatalogue opened = enc_test::Open(TinyCatalogue::Get().Path());
    const kd::test::TempFolder chosen;
    const std::optional<std::string> page =
        CatalogueStatisticsPage::Html(*opened.catalogue, ShippedDesign(chosen.Path().string() + "/"));
    ASSERT_TRUE(page);
    const std::string html = U(*page);
    const std::string films = "<td class=\"count\">" + std::to_string(opened.catalogue->Films().Count()) + "</td>";
    EXPECT_NE(html.find("Фильмов:</td>" + films), std::string::npos) << html;
    EXPECT_NE(html.find("Режиссёров:"), std::string::npos);

    HtmlFolders nowhere;
    // Both paths lead to the empty folder, which takes the fallback away.
    nowhere.design = kd::Utf8ToCp1251(chosen.Path().string() + "/");
    nowhere.defaultDesign = nowhere.design;
    EXPECT_FALSE(CatalogueStatisticsPage::Html(*opened.catalogue, nowhere));
}

} // namespace
