/*
 * Runs programme titles through ResolveCategory against a small ordered category list. The
 * expected numbers are positions in the vector from Categories(), not the ids given to the
 * CKdCategory constructor. A table covers the title rules, the fallback and the catch-all, and a
 * second test shows that a bound film outranks the title's words. Each row needs a fresh topic,
 * because the first resolution sticks.
 */
#include "core/CKdTopic.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdCategory.h"
#include "core/CKdMovie.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

std::vector<std::unique_ptr<CKdCategory>> Categories()
{
    std::vector<std::unique_ptr<CKdCategory>> categories;
    categories.push_back(std::make_unique<CKdCategory>(1, W("Фильм"), W("Фильм"), W("х/ф"), ""));
    categories.push_back(std::make_unique<CKdCategory>(2, W("Сериал"), W("Сериал"), W("сериал;т/с"), W("мульт")));
    categories.push_back(std::make_unique<CKdCategory>(5, W("Новости"), W("Новости"), W("новости"), ""));
    // The catch-all at position 3, which has no words of its own and is reached when neither a
    // rule nor a fallback applies.
    categories.push_back(std::make_unique<CKdCategory>(255, W("(неопределённая)"), "", "", ""));
    return categories;
}

TEST(CKdTopicCategory, RulesInTheirOrder)
{
    struct Case {
        const char* title;
        int filmCategory;
        int fallback;
        int category;
        bool byRule;
    };
    const Case cases[] = {
        {"Новости", 0, -1, 2, true},
        {"Титаник (США, 1997)", 0, -1, 0, true},       // year and country make a film
        {"Титаник (США, 1997)", -1, -1, 3, false},     // never a film on a channel without films
        {"Титаник (США, 1997)", -1, 2, 2, true},       // the channel's own category then
        {"Х/ф \"Брат\"", 0, -1, 0, true},             // the film category's own words
        {"Х/ф \"Брат\"", -1, -1, 3, false},           // skipped when films are not recognised
        {"Т/с \"Бригада\"", 0, -1, 1, true},
        {"Мультсериал \"Ну, погоди!\"", 0, -1, 3, false}, // an exclude word vetoes
        {"Погода", 0, 2, 2, true},
        {"Погода", 0, -1, 3, false},
    };
    const auto categories = Categories();
    for (const Case& c : cases) {
        CKdTopic topic(0, 0, 0, W(c.title), 1, 0, false, false);
        // A fallback also counts as true: "Погода" gives true and 2 with fallback 2, but false and
        // 3 with -1.
        EXPECT_EQ(topic.ResolveCategory(categories, c.filmCategory, c.fallback), c.byRule) << c.title;
        EXPECT_EQ(topic.GetCategory(), c.category) << c.title;
        EXPECT_TRUE(topic.GetFlags() & CKdTopic::kCategoryResolved);
        // Once chosen, the category stays.
        EXPECT_FALSE(topic.ResolveCategory(categories, c.filmCategory, c.fallback));
        EXPECT_EQ(topic.GetCategory(), c.category);
    }
}

TEST(CKdTopicCategory, TheFilmDecidesFirst)
{
    const auto categories = Categories();
    CKdMovie film({W("Брат")}, {}, {6}, 197, 0);
    // The title alone would resolve to 2, as in the first row of the table above.
    CKdTopic topic(0, 0, 0, W("Новости"), 1, 0, false, false);
    topic.BindFilm(&film);
    EXPECT_TRUE(topic.ResolveCategory(categories, 0, -1));
    EXPECT_EQ(topic.GetCategory(), 0);
    topic.BindFilm(nullptr);
}

} // namespace
