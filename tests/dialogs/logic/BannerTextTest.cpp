/*
 * Checks how a banner's two lines are joined, with a line break and four spaces before the first
 * and ten spaces before the second, and how its bold range is kept inside the resulting text.
 */
#include "dialogs/logic/BannerText.h"

#include <gtest/gtest.h>

namespace {

TEST(BannerTextTest, TwoIndentedLinesWithTheBoldRangeCountedInCharacters)
{
    const BannerText banner("Идёт анализ выбранных передач!", "Дождитесь завершения анализа передач...", 4, 38);
    EXPECT_EQ(banner.GetText(),
              "\n    Идёт анализ выбранных передач!\n          Дождитесь завершения анализа передач...");
    EXPECT_EQ(banner.GetBoldStart(), 4);
    EXPECT_EQ(banner.GetBoldEnd(), 38);
}

TEST(BannerTextTest, TheBoldRangeStaysWithinTheText)
{
    struct Case {
        int start;
        int end;
        int keptStart;
        int keptEnd;
    };
    // "\n    Да\n          Нет": 1 + 4 + 2 + 1 + 10 + 3 = 21 characters,
    // though the Russian letters take two bytes each.
    const Case cases[] = {
        {4, 7, 4, 7}, {4, 500, 4, 21}, {30, 40, 21, 21}, {-3, 2, 0, 2}, {10, 5, 10, 10},
    };
    for (const Case& c : cases) {
        // The start is limited to 0..21 and the end to start..21: {30, 40} becomes {21, 21}, and
        // {10, 5} becomes the empty range {10, 10}.
        const BannerText banner("Да", "Нет", c.start, c.end);
        EXPECT_EQ(banner.GetBoldStart(), c.keptStart) << c.start << ".." << c.end;
        EXPECT_EQ(banner.GetBoldEnd(), c.keptEnd) << c.start << ".." << c.end;
    }
}

} // namespace
