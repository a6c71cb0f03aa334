/*
 * Checks how a new channel entry finds its order among the existing ones. Each case fills a fresh
 * database, inserts one title and compares the whole list. The new order is one above the largest
 * order among the titles that sort before it, or 0 if there are none, and entries at or above that
 * order move up by one.
 */
#include "dialogs/logic/AlphabeticalChannelOrder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;

struct Existing {
    const char* title;
    std::int32_t order;
};

// The entries in list order, each as "title:order".
std::vector<std::string> Listed(const CKdBase& database)
{
    // Walks the list as it lies, so the position of an entry is checked along with its order.
    std::vector<std::string> listed;
    for (const auto& entry : database.Locales())
        listed.push_back(U(entry->GetTitle()) + ":" + std::to_string(entry->GetOrder()));
    return listed;
}

TEST(AlphabeticalChannelOrderTest, TheNewEntryTakesTheOrderAfterTheTitlesBeforeIt)
{
    struct Case {
        const char* what;
        std::vector<Existing> existing;
        const char* title;
        std::vector<std::string> after;
    };
    // In the user's own order "Звезда" (5) and "Арена" (2) sort before "Мир", so it gets 5 + 1 =
    // 6; "Яхта" keeps 0, which is below 6.
    const Case cases[] = {
        {"an empty list", {}, "НТВ", {"НТВ:0"}},
        {"first of all", {{"Россия 1", 0}, {"СТС", 1}}, "Карусель", {"Карусель:0", "Россия 1:1", "СТС:2"}},
        {"between, the later ones move up", {{"Карусель", 0}, {"СТС", 1}}, "НТВ", {"Карусель:0", "НТВ:1", "СТС:2"}},
        {"case does not count", {{"нтв", 0}}, "НТВ Плюс", {"нтв:0", "НТВ Плюс:1"}},
        {"ё sorts after е", {{"Ель ТВ", 0}, {"Жара", 1}}, "Ёлка", {"Ель ТВ:0", "Ёлка:1", "Жара:2"}},
        // The user's own order: the largest order of the titles before it.
        {"after the largest order before it", {{"Звезда", 5}, {"Арена", 2}, {"Яхта", 0}}, "Мир",
         {"Звезда:5", "Арена:2", "Яхта:0", "Мир:6"}},
        // Orders beyond the list's length put the entry at its end.
        {"a gap in the orders", {{"Арена", 7}}, "Баня", {"Арена:7", "Баня:8"}},
    };
    for (const Case& c : cases) {
        CKdBase database;
        for (const Existing& entry : c.existing)
            database.Locales().push_back(std::make_unique<CKdLocale>(1, W(entry.title), 0, false, entry.order));
        // The order 99 is a dummy that Insert has to overwrite. The returned reference points to
        // the entry now owned by the database.
        CKdLocale& added =
            AlphabeticalChannelOrder::Insert(database, std::make_unique<CKdLocale>(2, W(c.title), 0, false, 99));
        EXPECT_EQ(U(added.GetTitle()), c.title) << c.what;
        EXPECT_EQ(Listed(database), c.after) << c.what;
    }
}

} // namespace
