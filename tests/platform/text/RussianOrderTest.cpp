// The order texts are sorted in for the user: Ё by Е, case ignored but
// still deciding ties, signs, digits, Latin and Cyrillic letters in that
// order, and the other Cyrillic letters beside their Russian neighbours.

#include "platform/text/RussianOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::U;
using test::W;

TEST(RussianOrderTest, SortsTextsAsARussianReaderExpects)
{
    // Each text goes before the next one.
    const std::vector<std::string> ordered = {
        "", "-", "007", "1 канал", "Alpha", "beta", "Beta", "Zulu", "абв", "Абв", "Ежи", "ель", "Ёж", "ёлка", "Єва",
        "Жук", "Иван", "Іван", "Йод", "Ключ", "Конец", "Уфа", "Ўсё", "Ярмарка", "ярмарка1",
    };
    // Ё sorts by Е, not after Я as its byte would put it; і after и.
    EXPECT_LT(CompareRussian(W("Ёлка"), W("Жук")), 0);
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(CompareRussian(W(ordered[i]), W(ordered[i + 1])), 0) << ordered[i] << " < " << ordered[i + 1];
        EXPECT_GT(CompareRussian(W(ordered[i + 1]), W(ordered[i])), 0) << ordered[i + 1];
    }
    EXPECT_EQ(CompareRussian(W("Ёж"), W("Ёж")), 0);

    std::vector<std::string> shuffled;
    for (const std::string& text : ordered)
        shuffled.insert(shuffled.begin() + static_cast<std::ptrdiff_t>(shuffled.size() / 2), W(text));
    std::sort(shuffled.begin(), shuffled.end(),
              [](const std::string& a, const std::string& b) { return CompareRussian(a, b) < 0; });
    for (std::size_t i = 0; i < ordered.size(); ++i)
        EXPECT_EQ(U(shuffled[i]), ordered[i]);
}

} // namespace
} // namespace kd
