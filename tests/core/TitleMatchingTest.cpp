#include "core/TitleMatching.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/Cp1251.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;

std::string Key(const std::string& utf8) {
    std::string key = W(utf8);
    MakeTitleKey(key);
    return U(key);
}

TEST(MakeTitleKeyTest, Cases) {
    const struct {
        const char* title;
        const char* key;
    } cases[] = {
        {"Анна-Мария!", "анамария"},
        {"Н-н", "нн"},           // the dropped "-" still counts as the letter before
        {"Р-р-р", "ррр"},
        {"Ссора ттт", "сорат"},  // a run of three shrinks to one, across case
        {"Аароны ООО", "аароныооо"}, // doubled vowels stay
        {"Ёжик в тумане", "ежиквтумане"},
        {"ЁЛКИ", "елки"},
        {"Москва; слезам", "москва;слезам"}, // the semicolon stays
        {"~'!#$%^&*()_+-=[]{}\\|<>?/,.:`\"@ ", ""},
        {"«Ы»", "«ы»"},
        {"Hello, Kitty", "hellokitty"}, // Latin doubles are not Russian consonants
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Key(c.title), c.key) << c.title;
}

// Every byte alone: lower-cased (ё as е) or, when it is punctuation, gone.
TEST(MakeTitleKeyTest, EachByte) {
    const std::string dropped = "~'!#$%^&*()_+-=[]{}\\|<>?/,.:`\"@ ";
    for (int b = 1; b < 256; ++b) {
        std::string key(1, static_cast<char>(b));
        MakeTitleKey(key);
        std::string expected(1, kd::ToLower(static_cast<char>(b)));
        if (expected == W("ё"))
            expected = W("е");
        if (dropped.find(expected[0]) != std::string::npos)
            expected.clear();
        EXPECT_EQ(key, expected) << b;
    }
}

TEST(FindCountryCodeTest, Cases) {
    const struct {
        const char* text;
        int code; // 0: not found
    } cases[] = {
        {"франция", 4},
        {"Франция", 0}, // names are compared with the text as given
        {"france", 4},
        {"France", 0},
        {"объединённые арабские эмираты", 60},
        {"фр.", 4},     // stems are compared after punctuation is removed
        {"фр;", 4},
        {"мос фильм", 1},
        {"фра", 0},     // whole stems only
        {"ф", 0},       // too short
        {"fr", 4},
        {"ussr", 1},
        {"soviet union", 1},
        {"cape verde", 91}, // listed twice: the first row wins
        {"guyana", 178},
        {"лив", 56},
        {"bw", 0},      // two-letter codes are not looked up
        {"фарерские о-ва", 0}, // the stem holds punctuation, the stripped text never does
        {"фарерские острова", 176},
        {"гуам", 226},
        {"", 0},
    };
    for (const auto& c : cases) {
        std::uint8_t code = 250;
        EXPECT_EQ(FindCountryCode(W(c.text), code), c.code != 0) << c.text;
        EXPECT_EQ(code, c.code != 0 ? c.code : 250) << c.text;
    }
}

TEST(AnyTitleMatchesTest, Cases) {
    const auto list = [](std::initializer_list<const char*> utf8) {
        std::vector<std::string> titles;
        for (const char* title : utf8)
            titles.push_back(W(title));
        return titles;
    };
    EXPECT_TRUE(AnyTitleMatches(list({"Война и мир"}), list({"ВОЙНА И МИР!"})));
    EXPECT_TRUE(AnyTitleMatches(list({"Ёжик", "Белое солнце"}), list({"Пустыня", "белое-солнце"})));
    EXPECT_FALSE(AnyTitleMatches(list({"Война и мир"}), list({"Война и мир 2"})));
    EXPECT_FALSE(AnyTitleMatches(list({}), list({"Война"})));
    EXPECT_FALSE(AnyTitleMatches(list({"Война"}), list({})));
}

} // namespace
