#include "core/PersonMatching.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;

using Strings = std::vector<std::string>;

Strings List(std::initializer_list<const char*> utf8) {
    Strings list;
    for (const char* text : utf8)
        list.push_back(W(text));
    return list;
}

Strings Utf8(const Strings& cp1251) {
    Strings list;
    for (const std::string& text : cp1251)
        list.push_back(U(text));
    return list;
}

Strings Keys(const char* utf8) {
    Strings keys{"stale"};
    MakePersonKeys(W(utf8), keys);
    return Utf8(keys);
}

TEST(NormalizePersonNameTest, Cases) {
    const struct {
        const char* word;
        const char* key;
    } cases[] = {
        {"Иванов", "АВАНАФ\tА"},
        {"Иван", "АВАН\tА"},
        {"Джон", "ЧАН\tТДЧ"},
        {"Жан", "ЧАН\tЧТ"},
        {"Шон", "ЧАН\tЧТ"},
        {"Уильям", "ВАЛАМ\tАВФ"},
        {"Вильям", "ВАЛАМ\tФВ"},
        {"Штайн", "ЧТАЙН\tЧТ"},
        {"Стайн", "ЧТАЙН\tСЧ"},
        {"Хью", "ГА\tХКГ"},
        {"Роберт", "БАП\tРПБ"},
        {"Боб", "БАП\tРПБ"},
        {"Дональд", "ДГАН\tТДА"},
        {"Б.", "П\tПБ"},
        {"иванов", "АВАНАФ\tА"},
        // Row 40 gives Майк the initial Р; МИК itself stops at row 36.
        {"Майк", "МАК\tРМ"},
        {"Мик", "МАК\tМ"},
        {"Си", "СА\tКС"},
        {"Джулия", "АЛАА\tТЖА"},
        {"Юлия", "АЛАА\tА"},
        {"Голланд", "ГАЛАН\tКГ"}, // a final Д after АН is dropped, a final Й otherwise
        {"Андрей", "АНДРА\tА"},
        {"Сергей", "САРГА\tС"},
        {"Пётр", "ПАТР\tП"},
        {"Ъ-Пётр-Ь", "ПАТР\tП"},
        {"John", ""},
        {"1953", ""},
        {"Ь", ""},
        {"Й", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(NormalizePersonName(W(c.word))), c.key) << c.word;
}

TEST(NormalizePersonNameTest, TranscriptionVariantsMeet) {
    const struct {
        const char* first;
        const char* second;
    } pairs[] = {
        {"Грэхем", "Грехэм"},   {"Даглас", "Дуглас"},   {"Дэвид", "Дэйвид"}, {"Дэниел", "Денни"},
        {"Александр", "Олександр"}, {"Робер", "Боб"}, {"Исаак", "Айзек"},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(U(NormalizePersonName(W(p.first))), U(NormalizePersonName(W(p.second)))) << p.first;
    // Реджинальд matches no row once its Ь is gone, and keeps its own letters.
    EXPECT_NE(NormalizePersonName(W("Реджинальд")), NormalizePersonName(W("Реджи")));
}

TEST(MakePersonKeysTest, Cases) {
    const struct {
        const char* name;
        Strings keys;
    } cases[] = {
        {"Иванов Иван", {"АВАНАФ\tА", "АВАН\tА"}},
        {"  Иванов   Иван  ", {"АВАНАФ\tА", "АВАН\tА"}},
        {"Смит, Джон", {"СМАТ\tС", "ЧАН\tТДЧ"}},
        {"Смит Джон", {"СМАТ\tС", "ЧАН\tТДЧ"}},
        {"Дж. Смит", {"Ч.\tТДЧ", "СМАТ\tС"}},
        {"Дж.Смит", {"Ч.\tТДЧ", "СМАТ\tС"}},
        {"ДиКаприо", {"ДГА\tТДА", "КАПРАА\tК"}},
        {"Иванов И.", {"АВАНАФ\tА", "А.\tА"}},
        {"Б.", {"П.\tПБ"}},
        {"Си Эс Эйч", {"СА.\tКС", "АС.\tСА", "АЙЧ.\tКА"}},
        {"John Smith", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Keys(c.name), c.keys) << c.name;
}

TEST(MakePersonKeysTest, SameKeysForEquivalentSpellings) {
    const struct {
        const char* first;
        const char* second;
    } pairs[] = {
        {"ДиКаприо Леонардо", "Ди Каприо Леонардо"},
        {"ЛеПен", "Ле Пен"},
        {"Жан-Пьер", "Жан Пьер"},
        {"Пётр Фёдоров", "Петр Федоров"},
        {"ван Бетховен, Людвиг", "Бетховен Людвиг ван"},
        {"Смит ,Джон", "Смит Джон"},
        // A final "мак" goes to the front without the character before it.
        {"Киннон Мак", "Маккиннон"},
        {"Кармак", "Макка"},
        // "Мак" before a word is joined to it, losing that word's first letter.
        {"Мак Киннон", "Макиннон"},
        {"Мак Дональд", "Макональд"},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(Keys(p.first), Keys(p.second)) << p.first;
    // Particles only split before a capital, and only at the start of a word.
    EXPECT_EQ(Keys("Леонардо").size(), 1u);
    EXPECT_EQ(Keys("АллаДи").size(), 1u);
}

// Joining "мак" to the next word removes two characters but shortens the
// running length by one; the stored keys rely on what is read past the end.
TEST(MakePersonKeysTest, RunningLengthPastTheEnd) {
    // With the drift a final "си" is neither followed by a blank nor at the
    // end, and gets no point.
    EXPECT_EQ(Keys("Мак Кей Си").back(), "СА\tКС");
    EXPECT_EQ(Keys("Макей Си").back(), "СА.\tКС");
    // With the drift a final "мак" is no longer at the end, and stays put.
    EXPECT_EQ(Keys("Мак Ка Мак"), (Strings{"МАКА\tМ", "МАК\tМ"}));
    EXPECT_EQ(Keys("Мака Мак"), (Strings{"МАКМАКА\tМ"}));
    EXPECT_EQ(Keys("Мак"), (Strings{"МАК\tМ"}));
}

TEST(SplitKeyPairTest, Cases) {
    const struct {
        const char* key;
        const char* code;
        const char* initials;
    } cases[] = {
        {"АВАН\tА", "АВАН", "А"},
        {"Ч.\tТДЧ", "Ч.", "ТДЧ"},
        {"АВАН", "АВАН", ""},
        {"А\tБ\tВ", "А", "Б\tВ"},
        {"\tА", "", "А"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string code = "x";
        std::string initials = "y";
        SplitKeyPair(W(c.key), code, initials);
        EXPECT_EQ(U(code), c.code) << c.key;
        EXPECT_EQ(U(initials), c.initials) << c.key;
    }
}

TEST(CompareWithOneTypoTest, Cases) {
    const struct {
        const char* first;
        const char* second;
        int result;
    } cases[] = {
        {"АВАНАФ", "АВАНАФ", 0},
        {"АВАНАФ", "АВАНАВ", 1},
        {"АВАН", "АВАНА", 1},
        {"АВАНА", "АВАН", 1},
        {"АВ", "ВА", 2},
        {"АБВГ", "АВБГ", 2},
        {"АБВГ", "АДЕГ", 2},   // two replaced letters
        {"АБВ", "АГВ", 1},
        {"АБВ", "АВ", 1},
        {"АВ", "АБВ", 1},
        {"ПАТРАФ", "ПАТРАВА", 2},
        {"АБВ", "АБВГД", 2},
        {"АБВГД", "АБВ", 2},
        {"АБВГ", "АВГД", 2}, // dropped at the front, added at the end
        {"", "", 0},
        {"", "А", 1},
        {"А", "", 1},
        {"", "АБ", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareWithOneTypo(W(c.first), W(c.second)), c.result) << c.first << " / " << c.second;
}

TEST(MatchNameKeysTest, Cases) {
    const struct {
        const char* first;
        const char* second;
        bool match;
    } cases[] = {
        {"Иванов Иван", "Иванов И.", true},   // the initial pairs through the initials
        {"Иванов И.", "Иванов Иван", true},
        {"Иван", "Петров Иван", true},        // all keys of the first name paired
        {"Петров Иван", "Иван", false},       // its surname is left over
        {"Петров Иван", "Петров", true},      // only a given name is left over
        {"Иван Петров", "Петров", false},     // the first key is left over
        {"Иванов Иван", "Иванок Иван", true}, // one typo in all
        {"Иванов Иван", "Иванок Иваш", false}, // one typo in each of two words
        {"Смит Джон", "Смит Дж.", true},
        {"Джон Смит", "Дж. Смит", false},     // the first key never pairs with an initial
        {"Иван", "И.", false},
        {"И.", "Иван", true},
        {"Иванов Иван", "Иванов П.", false},  // an initial pairs through the initials only
        {"Иванов И.", "Иванов П.", true},     // one-letter codes are one typo apart
        {"Уильям Шекспир", "Вильям Шекспир", true},
        {"Шекспир", "Шекспир, Уильям", true},
        {"Штайн", "Стайн", true},
        {"", "Иванов", true},                 // nothing of the first name is left
        {"Иванов", "", false},
    };
    for (const auto& c : cases) {
        Strings first;
        Strings second;
        MakePersonKeys(W(c.first), first);
        MakePersonKeys(W(c.second), second);
        const Strings firstBefore = first;
        const Strings secondBefore = second;
        EXPECT_EQ(MatchNameKeys(first, second), c.match) << c.first << " / " << c.second;
        EXPECT_EQ(MatchPersonKeys(first, second), c.match) << c.first << " / " << c.second;
        EXPECT_EQ(first, firstBefore);
        EXPECT_EQ(second, secondBefore);
    }
}

TEST(MatchNameKeyArraysTest, RemovesThePairedKeys) {
    Strings first;
    Strings second;
    MakePersonKeys(W("Петров Иван"), first);
    MakePersonKeys(W("Сидоров Иван"), second);
    EXPECT_FALSE(MatchNameKeyArrays(first, second));
    EXPECT_EQ(Utf8(first), (Strings{"ПАТРАФ\tП"}));
    EXPECT_EQ(Utf8(second), (Strings{"САДГАРАФ\tС"}));

    MakePersonKeys(W("Иванов Иван"), first);
    MakePersonKeys(W("Иванов И. Петрович"), second);
    EXPECT_TRUE(MatchNameKeyArrays(first, second));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(Utf8(second), (Strings{"ПАТРАВАЧ\tП"}));
}

TEST(AnyPersonMatchesTest, Cases) {
    EXPECT_TRUE(AnyPersonMatches(List({"Сидоров С.", "Иванов Иван"}), List({"Петров", "Иванов И."})));
    EXPECT_TRUE(AnyPersonMatches(List({"Штайн"}), List({"Стайн"})));
    EXPECT_FALSE(AnyPersonMatches(List({"Петров Иван"}), List({"Иван", "Сидоров Иван"})));
    EXPECT_FALSE(AnyPersonMatches(List({}), List({"Иванов"})));
    EXPECT_FALSE(AnyPersonMatches(List({"Иванов"}), List({})));
}

TEST(SwapNamePartsTest, Cases) {
    const struct {
        const char* text;
        bool swapped;
        const char* out;
    } cases[] = {
        {"Иванов, Иван", true, "Иван, Иванов"},
        {"Иван, Иванов", true, "Иванов, Иван"},
        {"Иванов, Иван, Петрович", true, "Иван, Петрович, Иванов"},
        {"Иванов,Иван", true, "Иван, Иванов"},
        {"Иванов,  Иван", true, "Иван, Иванов"},
        {"Иванов,", true, ", Иванов"},
        {"Иванов, И.", false, ""},
        {", Иван", false, ""},
        {"Иванов Иван", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(SwapNameParts(W(c.text), out), c.swapped) << c.text;
        EXPECT_EQ(U(out), c.out) << c.text;
    }
}

TEST(MakeLastFirstTest, Cases) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"Иван Иванов", "Иванов, Иван"},
        {"И. Иванов", "Иванов, И."},
        {"И.Иванов", "Иванов"},
        {"Иванов", "Иванов"},
        {"Жан Поль Бельмондо", "Бельмондо, Жан Поль"},
        {"И.", "И."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(MakeLastFirst(W(c.text))), c.result) << c.text;
}

TEST(SplitNameListTest, Cases) {
    const struct {
        const char* text;
        char separator;
        bool convert;
        Strings pieces;
    } cases[] = {
        {"Иван Иванов, Пётр Петров", ',', true, {"Иванов, Иван", "Петров, Пётр"}},
        {" Иван Иванов ;Пётр Петров ", ';', false, {"Иван Иванов", "Пётр Петров"}},
        {"Иванов", ',', true, {"Иванов"}},
        {"Иванов;Я", ';', false, {"Иванов", "Я"}},
        // Empty pieces are dropped: an empty name would match any name.
        {"Иванов,,Петров,", ',', false, {"Иванов", "Петров"}},
        {" , ", ',', false, {}},
        {"", ',', false, {}},
    };
    for (const auto& c : cases) {
        Strings out{"stale"};
        SplitNameList(W(c.text), out, c.separator, c.convert);
        EXPECT_EQ(Utf8(out), c.pieces) << c.text;
    }
}

} // namespace
