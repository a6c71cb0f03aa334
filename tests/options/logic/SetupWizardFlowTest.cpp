/*
 * Checks the setup wizard's rules without its pages. The connection page converts between radio
 * index and stored type, the category and genre pages get sorted items with check marks and hand
 * back the checked ids, and Finish turns the collected context into stored settings. The stores
 * are in memory, so the results are read back directly.
 */
#include "options/logic/SetupWizardFlow.h"

#include <gtest/gtest.h>

#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "core/RegistrySettings.h"
#include "options/logic/SetupWizardContext.h"
#include "options/logic/WizardButtons.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/support/TestText.h"
#include "views/logic/CKdFilter.h"

namespace {

using kd::test::U;
using kd::test::W;
using Flow = SetupWizardFlow;
namespace rs = RegistrySettings;

TEST(SetupWizardFlowTest, TheConnectionPageShowsTheStoredTypeAndStoresTheChoice)
{
    struct Case {
        int radio;
        int type;
        int shown;
    };
    // A radio of -1 means nothing has been picked yet. Types 1, 2 and 3 show radios 0, 1 and 2,
    // and other types fall back to radio 1. In the last two rows radio 2 stays when the type is 0,
    // but type 3 overrides radio 0.
    const Case shown[] = {{-1, 0, 1}, {-1, 5, 1}, {-1, 1, 0}, {-1, 2, 1}, {-1, 3, 2}, {-1, 4, 1}, {2, 0, 2}, {0, 3, 2}};
    for (const Case& c : shown)
        EXPECT_EQ(Flow::RadioShown(c.radio, c.type), c.shown) << c.radio << " " << c.type;
    // The field shown holds the resulting type here. It is the radio index plus 1, whatever the
    // old type was; with no radio picked the old type stays, even an unknown 7.
    const Case left[] = {{0, 2, 1}, {1, 0, 2}, {2, 4, 3}, {-1, 7, 7}};
    for (const Case& c : left)
        EXPECT_EQ(Flow::TypeLeft(c.radio, c.type), c.shown) << c.radio << " " << c.type;
    EXPECT_EQ(Flow::Buttons(Flow::kIntro), WizardButtons::kNext);
    EXPECT_EQ(Flow::Buttons(Flow::kCategories), WizardButtons::kBack | WizardButtons::kNext);
    EXPECT_EQ(Flow::Buttons(Flow::kGenres), WizardButtons::kBack | WizardButtons::kFinish);
}

TEST(SetupWizardFlowTest, CategoriesWithKeywordsAreOfferedByTitleAndIdsTheKernelLacksVanish)
{
    // Category 2 has both of its last two arguments empty and is not offered. Category 10 has only
    // the last one and categories 1 and 3 only the one before it, so either is enough.
    CKdKernel kernel;
    kernel.GetCategories().push_back(std::make_unique<CKdCategory>(1, W("Фильмы"), "", "x", ""));
    kernel.GetCategories().push_back(std::make_unique<CKdCategory>(2, W("Без слов"), "", "", ""));
    kernel.GetCategories().push_back(std::make_unique<CKdCategory>(10, W("Детям"), "", "", "y"));
    kernel.GetCategories().push_back(std::make_unique<CKdCategory>(3, W("Спорт"), "", "z", ""));
    std::vector<Flow::Item> items = Flow::Categories(&kernel, {1, 10, 4, 12});
    std::vector<std::string> texts;
    for (const auto& item : items)
        texts.push_back(U(item.text) + (item.checked ? "+" : "-"));
    EXPECT_EQ(texts, (std::vector<std::string> {"Детям+", "Спорт-", "Фильмы+"}));
    items[1].checked = true;
    // The ids follow the items, which are sorted by title, so they are not in numeric order.
    EXPECT_EQ(Flow::CheckedIds(items), (std::vector<std::uint8_t> {10, 3, 1}));
    EXPECT_TRUE(Flow::Categories(nullptr, {1}).empty());
    // Five categories are still allowed and six are not; for genres the limit is three.
    EXPECT_TRUE(Flow::TooManyCategories({1, 2, 3, 4, 10, 12}));
    EXPECT_FALSE(Flow::TooManyCategories({1, 2, 3, 4, 10}));
    EXPECT_TRUE(Flow::TooManyGenres({2, 3, 4, 5}));
    EXPECT_FALSE(Flow::TooManyGenres({2, 3, 4}));
}

TEST(SetupWizardFlowTest, AllGenresButAnimationAndDetectiveAreOfferedByName)
{
    const std::vector<Flow::Item> items = Flow::Genres({10, 21});
    std::vector<std::uint8_t> ids;
    std::vector<std::string> checked;
    for (const auto& item : items) {
        ids.push_back(item.id);
        if (item.checked)
            checked.push_back(U(item.text));
    }
    // Ids 1 and 6 are left out. The order is by name, which is why 21 stands between 14 and 15.
    EXPECT_EQ(ids, (std::vector<std::uint8_t> {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 21, 15, 16, 17, 18, 19, 20, 22}));
    EXPECT_EQ(checked, (std::vector<std::string> {"Комедии", "Нуар"}));
}

TEST(SetupWizardFlowTest, FinishWritesTheTypeTheSourcesAndTheViewFiltersOfTheChoice)
{
    // Type 0 stands for no choice made, type 3 for a real one.
    for (const std::uint16_t type : {0, 3}) {
        kd::MemorySettingsStore settings;
        CKdKernel kernel;
        kernel.GetCategories().push_back(std::make_unique<CKdCategory>(3, W("Спорт"), "", "z", ""));
        SetupWizardContext context;
        context.kernel = &kernel;
        context.connectionType = type;
        context.categories = {3};
        context.genres = {10};
        int saved = 0;
        Flow::Finish(context, {&settings, [&] { ++saved; }});
        // With type 0 nothing is stored and the callback is not run. Reading still gives 2, the
        // setting's default, so HasValue is needed to tell that apart from a stored 2.
        EXPECT_EQ(settings.HasValue(rs::kConnections, "ConnectionType"), type != 0);
        EXPECT_EQ(rs::ConnectionType.Read(settings), type != 0 ? type : 2);
        EXPECT_EQ(saved, type != 0 ? 1 : 0);
        const std::vector<CKdFilter> filters = CKdFilter::LoadListFromRegistry(settings, CKdFilter::kViewSection);
        std::vector<std::uint8_t> categories;
        // Filters that restrict by something else as well are skipped, so the chosen genre does
        // not get in the way.
        for (const CKdFilter& filter : filters)
            if (filter.RestrictsOnlyByCategory())
                categories.insert(categories.end(), filter.Categories().begin(), filter.Categories().end());
        // The feature films (category 1), then the chosen one.
        EXPECT_EQ(categories, (std::vector<std::uint8_t> {1, 3})) << type;
    }
}

} // namespace
