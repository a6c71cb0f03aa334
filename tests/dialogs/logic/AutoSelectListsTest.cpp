// The lists the auto-selection dialogs edit: the settings' lines and the
// choice dialogs' additions to the database.

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "dialogs/logic/AutoSelectChoice.h"
#include "dialogs/logic/AutoSelectLineList.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::Us;
using kd::test::W;
using kd::test::Ws;
using Placement = AutoSelectLineList::Placement;

struct AddCase {
    const char* name;
    std::vector<std::string> before;
    std::string line;
    Placement placement;
    std::vector<std::string> after;
};

TEST(AutoSelectLineListTest, AddKeepsTheOrderAndRefusesWhatDiffersOnlyInCase)
{
    // A new line goes before the first greater one: "Мира" is greater than "Мир" but smaller than
    // "Миръ", so it lands at 1. On a match the listed spelling stays, which is why "РЯЗАНОВ" does
    // not replace "Рязанов".
    const AddCase cases[] = {
        {"into an empty list", {}, "Рязанов", {0, false}, {"Рязанов"}},
        {"after a smaller line, before the next greater",
         {"Гайдай", "Тарковский"}, "Рязанов", {1, false}, {"Гайдай", "Рязанов", "Тарковский"}},
        {"in front", {"Гайдай"}, "Алов", {0, false}, {"Алов", "Гайдай"}},
        {"at the end", {"Гайдай"}, "Эйзенштейн", {1, false}, {"Гайдай", "Эйзенштейн"}},
        {"a case-only difference selects the listed line",
         {"Гайдай", "Рязанов"}, "РЯЗАНОВ", {1, true}, {"Гайдай", "Рязанов"}},
        {"a longer line sorts after its start", {"Мир", "Миръ"}, "Мира", {1, false}, {"Мир", "Мира", "Миръ"}},
        // Lists from an exchange file or the new-database wizard may be out of
        // order: the equal line behind a greater one is still found.
        {"a duplicate behind a greater line of an unsorted list",
         {"Тарковский", "Гайдай"}, "гайдай", {1, true}, {"Тарковский", "Гайдай"}},
    };
    for (const AddCase& c : cases) {
        AutoSelectLineList list(Ws(c.before));
        EXPECT_EQ(list.Add(W(c.line)), c.placement) << c.name;
        EXPECT_EQ(Us(list.Lines()), c.after) << c.name;
    }
}

TEST(AutoSelectLineListTest, ReplaceComparesWithEveryLineTheEditedOneIncluded)
{
    // Three sorted lines, also used as the expected result wherever Replace finds an equal line
    // and must leave the list alone.
    const std::vector<std::string> lines = {"Гайдай", "Рязанов", "Тарковский"};
    struct Case {
        const char* name;
        std::size_t edited;
        std::string line;
        Placement placement;
        std::vector<std::string> after;
    } const cases[] = {
        {"confirmed unchanged", 1, "Рязанов", {1, true}, lines},
        {"changed in case only", 1, "рязанов", {1, true}, lines},
        {"made equal to another line", 0, "ТАРКОВСКИЙ", {2, true}, lines},
        // Placed as if the edited line were gone.
        {"moved behind the others", 0, "Эйзенштейн", {2, false}, {"Рязанов", "Тарковский", "Эйзенштейн"}},
        {"moved in front", 2, "Алов", {0, false}, {"Алов", "Гайдай", "Рязанов"}},
        {"staying in its place", 1, "Михалков", {1, false}, {"Гайдай", "Михалков", "Тарковский"}},
    };
    for (const Case& c : cases) {
        AutoSelectLineList list(Ws(lines));
        EXPECT_EQ(list.Replace(c.edited, W(c.line)), c.placement) << c.name;
        EXPECT_EQ(Us(list.Lines()), c.after) << c.name;
    }
}

// Gives each test an empty database and reads its lists back in stored order, so the tests check
// positions as well as contents.
class AutoSelectChoiceTest : public ::testing::Test {
protected:
    std::vector<std::string> MovieTexts() const
    {
        std::vector<std::string> texts;
        // The full text includes the directors in brackets, so one comparison covers title and
        // names.
        for (const auto& movie : database_.MovieIdx().Entries())
            texts.push_back(U(movie->GetText(true)));
        return texts;
    }
    std::vector<std::string> DirectorNames() const
    {
        std::vector<std::string> names;
        for (const auto& director : database_.DirectorIdx().Entries())
            names.push_back(U(director->GetName(false)));
        return names;
    }
    // Adds the names in the order given, without sorting, which lets a test start from an unsorted
    // list. Rebuild follows once after the last name, to bring the lookup in line with the
    // entries.
    void AddDirectors(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            database_.DirectorIdx().Add(std::make_unique<CKdAusDirector>(W(name)));
        database_.DirectorIdx().Rebuild();
    }

    CKdBase database_;
};

TEST_F(AutoSelectChoiceTest, CandidatesStartCheckedInAlphabeticalOrder)
{
    // "Ёлки" belongs right after "Елена". By plain character codes Ё precedes all of А to Я and
    // would come first, so this catches a comparison that ignores the alphabet.
    const AutoSelectChoice choice(AutoSelectChoice::Kind::Titles, Ws({"Новости", "Ёлки", "Вести", "Елена"}));
    std::vector<std::string> texts;
    for (const auto& candidate : choice.Candidates()) {
        texts.push_back(U(candidate.text));
        EXPECT_TRUE(candidate.checked);
    }
    EXPECT_EQ(texts, (std::vector<std::string> {"Вести", "Елена", "Ёлки", "Новости"}));
}

TEST_F(AutoSelectChoiceTest, EditingIsOfferedForTitlesAlwaysAndForTheOthersInTheProgrammeViews)
{
    using Kind = AutoSelectChoice::Kind;
    // The flag matters for films and directors, which cannot be edited when it is true. Titles can
    // be edited either way.
    const struct {
        Kind kind;
        bool encyclopedia;
        bool editable;
    } cases[] = {{Kind::Films, false, true},  {Kind::Films, true, false},  {Kind::Directors, false, true},
                 {Kind::Directors, true, false}, {Kind::Titles, false, true}, {Kind::Titles, true, true}};
    for (const auto& c : cases)
        EXPECT_EQ(AutoSelectChoice(c.kind, {}).CanEdit(c.encyclopedia), c.editable)
            << static_cast<int>(c.kind) << " " << c.encyclopedia;
}

TEST_F(AutoSelectChoiceTest, DirectorsJoinAsWrittenInTheirPlaceWithoutDuplicates)
{
    AddDirectors({"Тарковский, Андрей", "Гайдай, Леонид"});
    AutoSelectChoice choice(AutoSelectChoice::Kind::Directors,
                            Ws({"ГАЙДАЙ, ЛЕОНИД", "Рязанов, Эльдар", "Данелия, Георгий", "Меньшов, Владимир"}));
    // The index counts in the sorted candidates, not in the list passed in: "ГАЙДАЙ", "Данелия",
    // "Меньшов", "Рязанов", so "Меньшов" is 2 although it was given last.
    choice.SetChecked(2, false); // Меньшов
    // "Данелия" and "Рязанов" are both smaller than "Тарковский" and go in front of it. "ГАЙДАЙ,
    // ЛЕОНИД" matches the last entry, whose spelling stays as it was.
    ASSERT_TRUE(choice.Store(database_));
    // The list was out of order: the new names go before the first greater
    // entry, and the case-only duplicate behind it is still recognised.
    EXPECT_EQ(DirectorNames(), (std::vector<std::string> {"Данелия, Георгий", "Рязанов, Эльдар",
                                                           "Тарковский, Андрей", "Гайдай, Леонид"}));
    // The index is rebuilt: every entry is found.
    for (const char* name : {"Рязанов, Эльдар", "Данелия, Георгий", "Гайдай, Леонид"})
        EXPECT_TRUE(database_.DirectorIdx().Find({W(name)}, nullptr)) << name;
    // The unchecked candidate must not have been stored.
    EXPECT_FALSE(database_.DirectorIdx().Find({W("Меньшов, Владимир")}, nullptr));
}

TEST_F(AutoSelectChoiceTest, FilmsJoinWithTheirDirectorsAndTheSameFilmIsNotAddedAgain)
{
    // The third entry has no space after its semicolon. It is stored in parts, so it is read back
    // with one, and both spellings have to count as the same film.
    AutoSelectChoice first(AutoSelectChoice::Kind::Films,
                           Ws({"СОЛЯРИС [Тарковский, Андрей]", "ИРОНИЯ СУДЬБЫ [Рязанов, Эльдар]",
                               "Сталкер [Тарковский, Андрей;Рерберг, Георгий]"}));
    ASSERT_TRUE(first.Store(database_));
    // The same entries written otherwise: in another case, or with the names
    // joined as the entry gives them back.
    AutoSelectChoice again(AutoSelectChoice::Kind::Films,
                           Ws({"Солярис [тарковский, андрей]", "СТАЛКЕР [Тарковский, Андрей; Рерберг, Георгий]",
                               "КИН-ДЗА-ДЗА!"}));
    ASSERT_TRUE(again.Store(database_));
    // Three films from the first round and one from the second. The two repeats add nothing and
    // leave the first spelling in place, and the new title is sorted in between.
    EXPECT_EQ(MovieTexts(), (std::vector<std::string> {"ИРОНИЯ СУДЬБЫ [Рязанов, Эльдар]", "КИН-ДЗА-ДЗА!",
                                                        "СОЛЯРИС [Тарковский, Андрей]",
                                                        "Сталкер [Тарковский, Андрей; Рерберг, Георгий]"}));
    // Index 3 is the last of the four films. Its text must have been taken apart into a title and
    // two directors, with the comma inside each name left alone.
    const CKdAusMovie& stalker = *database_.MovieIdx().Entries()[3];
    EXPECT_EQ(U(stalker.GetTitle()), "Сталкер");
    ASSERT_EQ(stalker.Directors().size(), 2u);
    EXPECT_EQ(U(stalker.Directors()[1]->GetName(false)), "Рерберг, Георгий");
    // Looked up in another case and with an empty list of directors, as the film was entered
    // without any.
    EXPECT_TRUE(database_.MovieIdx().Find({W("Кин-дза-дза!")}, {}, nullptr));
}

TEST_F(AutoSelectChoiceTest, TitlesJoinInCapitals)
{
    database_.Patterns() = Ws({"*ФУТБОЛ*", "Новости"});
    // "Время" and "Хоккей" are stored in capitals, each in its place. "новости" equals the listed
    // "Новости" and is dropped, and the listed line is not turned into capitals.
    AutoSelectChoice choice(AutoSelectChoice::Kind::Titles, Ws({"Время", "новости", "Хоккей"}));
    ASSERT_TRUE(choice.Store(database_));
    EXPECT_EQ(Us(database_.Patterns()), (std::vector<std::string> {"*ФУТБОЛ*", "ВРЕМЯ", "Новости", "ХОККЕЙ"}));
}

TEST_F(AutoSelectChoiceTest, NothingCheckedIsRefusedAndChangesNothing)
{
    // All three kinds run on the same database, so the checks after the loop would show a change
    // made by any of them.
    for (const auto kind :
         {AutoSelectChoice::Kind::Films, AutoSelectChoice::Kind::Directors, AutoSelectChoice::Kind::Titles}) {
        AutoSelectChoice choice(kind, Ws({"Первый", "Второй"}));
        choice.SetChecked(0, false);
        choice.SetChecked(1, false);
        EXPECT_FALSE(choice.Store(database_));
    }
    EXPECT_TRUE(database_.MovieIdx().Entries().empty());
    EXPECT_TRUE(database_.DirectorIdx().Entries().empty());
    EXPECT_TRUE(database_.Patterns().empty());
}

TEST_F(AutoSelectChoiceTest, AnEditedCandidateJoinsAsEdited)
{
    AutoSelectChoice choice(AutoSelectChoice::Kind::Directors, Ws({"Гайдай"}));
    // Replaces the candidate's text before storing. Just the edited name may appear in the
    // database, with no trace of "Гайдай" alone.
    choice.SetText(0, W("Гайдай, Леонид"));
    ASSERT_TRUE(choice.Store(database_));
    EXPECT_EQ(DirectorNames(), (std::vector<std::string> {"Гайдай, Леонид"}));
}

} // namespace
