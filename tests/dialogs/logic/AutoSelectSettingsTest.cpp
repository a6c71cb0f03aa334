// The auto-selection settings from the database, the kernel's categories and
// the encyclopedia, and what keeping them writes back.

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "dialogs/logic/AutoSelectSettings.h"
#include "encyclopedia/AutoSelectCriteria.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;
using List = AutoSelectSettings::List;

// A tree as "group: leaf, leaf" lines.
std::vector<std::string> Shape(const TwoLevelTree& tree)
{
    // Leaves follow the group name with only a space between them, so a title with spaces of its
    // own, such as "путешествие во времени", reads like several leaves in the expected strings.
    std::vector<std::string> lines;
    for (const TwoLevelTree::Group& group : tree.Groups()) {
        std::string line = U(group.text) + ":";
        for (const TwoLevelTree::Leaf& leaf : group.leaves)
            line += " " + U(leaf.text);
        lines.push_back(line);
    }
    return lines;
}

// Holds the three sources the settings are built from. A test prepares them, calls Open(), edits
// the returned model and then calls Store, after which database_ and kernel_ show what was written
// back.
class AutoSelectSettingsTest : public ::testing::Test {
protected:
    AutoSelectSettingsTest()
    {
        // Ids and titles sort differently here: "Мультфильмы" has id 10 but comes before "Фильмы"
        // with id 1, so the expected trees show ordering by title.
        AddCategory(1, "Фильмы", true);
        AddCategory(2, "Сериалы", false);
        AddCategory(10, "Мультфильмы", true);
        // Each pair is a keyword and its group. The list is unsorted and mixes upper and lower
        // case on purpose of the topic tests, and the last keyword has an empty group, which keeps
        // it out of both topic trees.
        encyclopedia_.keywords = {{W("Космос"), W("Фантастика")},
                                  {W("мафия"), W("Криминал")},
                                  {W("путешествие во времени"), W("Фантастика")},
                                  {W("немое кино"), ""}};
        // Each entry is an id, a title and a country. The ids run against the alphabetical order
        // of the titles, and the entry with id 0 has no country, so its line is the bare title.
        encyclopedia_.festivals = {{10, W("Каннский кинофестиваль"), W("Франция")},
                                   {0, W("Безымянный фестиваль"), ""},
                                   {20, W("Берлинале"), W("Германия")}};
    }
    void AddCategory(std::uint8_t id, const char* title, bool selected)
    {
        kernel_.GetCategories().push_back(std::make_unique<CKdCategory>(id, W(title), W(title), "", ""));
        kernel_.GetCategories().back()->SetSelected(selected);
    }
    // Builds a new model from the present state of the fixture, so anything a test puts into the
    // database has to be there before this call.
    AutoSelectSettings Open() const { return AutoSelectSettings(database_, kernel_.GetCategories(), encyclopedia_); }

    CKdBase database_;
    CKdKernel kernel_;
    AutoSelectSettings::Encyclopedia encyclopedia_;
};

TEST_F(AutoSelectSettingsTest, TheDefaultWordShowsEveryBoxCheckedAndIsKeptUnchanged)
{
    // Stops the test if a new database does not start with the default word, since the checks
    // below would then say nothing about the defaults.
    ASSERT_EQ(database_.GetAutoSelectFlags(), AutoSelect::kDefaultCriteria);
    const AutoSelectSettings settings = Open();
    for (const AutoSelectCriteriaBoxes::Box& box : AutoSelectCriteriaBoxes::All())
        EXPECT_TRUE(settings.Boxes().IsChecked(box.control)) << box.control;
    settings.Store(database_, kernel_);
    // Bits 20 and 21 are clear in this word although their boxes, 1251 and 1252, are checked:
    // those two are stored inverted.
    EXPECT_EQ(database_.GetAutoSelectFlags(), 0xFFCFFFFFu);
}

TEST_F(AutoSelectSettingsTest, EachBoxSetsItsBitAndTheListOptionsTheInverse)
{
    // Each row starts from a word, changes one box and gives the word expected after storing.
    // Unchecking 1261 clears bit 17, so 0xFFCFFFFF becomes 0xFFCDFFFF, while unchecking 1251 sets
    // bit 20 and gives 0xFFDFFFFF.
    const struct {
        std::uint32_t word;
        int control;
        bool checked;
        std::uint32_t stored;
    } cases[] = {
        {0xFFCFFFFF, 1251, false, 0xFFDFFFFF}, // the directors' restrictions apply
        {0xFFCFFFFF, 1252, false, 0xFFEFFFFF},
        {0xFFDFFFFF, 1251, true, 0xFFCFFFFF},
        {0xFFCFFFFF, 1261, false, 0xFFCDFFFF}, // hits
        {0xFFCFFFFF, 1266, false, 0xFFCFFFFB}, // black and white
        {0xFFCFFFFF, 1279, false, 0xFFCFEFFF}, // Central and South America
        {0xFFCFFFFF, 1248, false, 0xFFCFFFFE}, // nominees
        {0x00300003, 1249, false, 0x00300001},
        // Bits no box edits stay as they are.
        {0x80000000, 1267, true, 0x80000010},
    };
    for (const auto& c : cases) {
        // The word goes into the database before the model is built, so no row inherits the
        // changes of the row before it.
        database_.SetAutoSelectFlags(c.word);
        AutoSelectSettings settings = Open();
        settings.Boxes().SetChecked(c.control, c.checked);
        settings.Store(database_, kernel_);
        EXPECT_EQ(database_.GetAutoSelectFlags(), c.stored) << std::hex << c.word << " " << std::dec << c.control;
    }
}

TEST_F(AutoSelectSettingsTest, SelectingAllActsOnTheGeneralBoxesOnly)
{
    AutoSelectSettings settings = Open();
    // Bits 2 to 19 are cleared. Bits 0 and 1, the inverted bits 20 and 21 and the high bits from
    // 22 up keep their values, which leaves 0xFFC00003.
    settings.Boxes().SetAllGeneral(false);
    EXPECT_EQ(settings.Boxes().GetWord(), 0xFFC00003u);
    settings.Boxes().SetAllGeneral(true);
    EXPECT_EQ(settings.Boxes().GetWord(), 0xFFCFFFFFu);
}

TEST_F(AutoSelectSettingsTest, CategoriesAreChosenByTheKernelsFlagsAndKeptIntoThem)
{
    AutoSelectSettings settings = Open();
    EXPECT_EQ(Shape(settings.ChosenCategories()),
              (std::vector<std::string> {"Стандартные категории: Мультфильмы Фильмы"}));
    EXPECT_EQ(Shape(settings.AvailableCategories()), (std::vector<std::string> {"Стандартные категории: Сериалы"}));

    // Films over to the left, series to the right.
    ASSERT_TRUE(settings.ChosenCategories().MoveTo({0, 1}, settings.AvailableCategories()));
    // "Фильмы" has just been sorted in behind "Сериалы", so position {0, 0} still means "Сериалы".
    ASSERT_TRUE(settings.AvailableCategories().MoveTo({0, 0}, settings.ChosenCategories()));
    settings.Store(database_, kernel_);
    EXPECT_FALSE(kernel_.FindCategory(1, true)->IsSelected());
    EXPECT_TRUE(kernel_.FindCategory(2, true)->IsSelected());
    // This category was never moved, so storing has to leave its flag set.
    EXPECT_TRUE(kernel_.FindCategory(10, true)->IsSelected());
}

TEST_F(AutoSelectSettingsTest, KeepingNeedsAChosenCategory)
{
    AutoSelectSettings settings = Open();
    EXPECT_TRUE(settings.CanStore());
    // Each pass moves the first leaf of the first group. When a group runs empty it disappears and
    // the next one becomes group 0, so the same position serves until no leaf is left.
    while (settings.ChosenCategories().HasLeaf())
        settings.ChosenCategories().MoveTo({0, 0}, settings.AvailableCategories());
    EXPECT_FALSE(settings.CanStore());
    EXPECT_EQ(settings.ChosenCategories().Groups().size(), 0u);
}

TEST_F(AutoSelectSettingsTest, TopicsAreStoredLowerCasedAndRecognisedInAnyCase)
{
    // Stored before topics were lower-cased, and one of a keyword without a
    // group.
    database_.Keywords() = {W("Космос"), W("немое кино")};
    // "Космос" matches its encyclopedia keyword and starts among the chosen topics. "немое кино"
    // has no group and appears in neither tree.
    AutoSelectSettings settings = Open();
    EXPECT_EQ(Shape(settings.ChosenTopics()), (std::vector<std::string> {"Фантастика: Космос"}));
    EXPECT_EQ(Shape(settings.AvailableTopics()),
              (std::vector<std::string> {"Криминал: мафия", "Фантастика: путешествие во времени"}));

    ASSERT_TRUE(settings.AvailableTopics().MoveTo({0, 0}, settings.ChosenTopics()));
    // Storing replaces the whole keyword list with the chosen tree's leaves: "немое кино" is
    // dropped because it has no leaf, and "Космос" comes back in lower case.
    settings.Store(database_, kernel_);
    // Group by group in tree order; the marking and the programmes' topic
    // match compare lower-cased names.
    EXPECT_EQ(database_.Keywords(), (std::vector<std::string> {W("мафия"), W("космос")}));
}

TEST_F(AutoSelectSettingsTest, MovingTopicsMakesAndDropsTheirGroups)
{
    // The database has no keywords yet, so the available tree starts with "Криминал: мафия" and
    // "Фантастика: Космос путешествие во времени", and the chosen tree is empty. MoveTo returns
    // the position the leaf gets in the target tree.
    AutoSelectSettings settings = Open();
    TwoLevelTree& available = settings.AvailableTopics();
    TwoLevelTree& chosen = settings.ChosenTopics();
    // Into a tree without the group: the group is made in its sorted place.
    EXPECT_EQ(available.MoveTo({1, 1}, chosen), (TwoLevelTree::Position {0, 0}));
    // "Криминал" sorts before "Фантастика", so its new group becomes group 0 and pushes the group
    // made by the first move to index 1.
    EXPECT_EQ(available.MoveTo({0, 0}, chosen), (TwoLevelTree::Position {0, 0}));
    EXPECT_EQ(Shape(chosen), (std::vector<std::string> {"Криминал: мафия", "Фантастика: путешествие во времени"}));
    // The last leaf out of its group takes the group with it.
    EXPECT_EQ(Shape(available), (std::vector<std::string> {"Фантастика: Космос"}));
    // With "Криминал" gone, {0, 0} now means "Космос". It lands at {1, 0}, ahead of the leaf
    // already in that group.
    EXPECT_EQ(available.MoveTo({0, 0}, chosen), (TwoLevelTree::Position {1, 0}));
    EXPECT_TRUE(available.Groups().empty());
    EXPECT_EQ(Shape(chosen),
              (std::vector<std::string> {"Криминал: мафия", "Фантастика: Космос путешествие во времени"}));
    // A group node is no leaf.
    EXPECT_FALSE(chosen.MoveTo({0, 5}, available));
}

TEST_F(AutoSelectSettingsTest, FestivalsAreListedByTitleAndIdZeroIsNeverStored)
{
    // Only "Берлинале" has id 20, so it is the one festival that starts checked.
    database_.Festivals() = {20};
    AutoSelectSettings settings = Open();
    std::vector<std::string> shown;
    for (const AutoSelectSettings::Festival& festival : settings.Festivals())
        shown.push_back(U(festival.text) + (festival.checked ? " +" : ""));
    EXPECT_EQ(shown, (std::vector<std::string> {"Безымянный фестиваль", "Берлинале, Германия +",
                                                "Каннский кинофестиваль, Франция"}));

    settings.CheckAllFestivals(true);
    settings.Store(database_, kernel_);
    // The ids follow the order of the titles shown, "Берлинале" before "Каннский кинофестиваль",
    // and not the order in which the encyclopedia lists them.
    EXPECT_EQ(database_.Festivals(), (std::vector<std::uint16_t> {20, 10}));
    settings.CheckAllFestivals(false);
    // The same model is stored a second time. The list in the database is replaced and not added
    // to, so it ends up empty.
    settings.Store(database_, kernel_);
    EXPECT_TRUE(database_.Festivals().empty());
}

TEST_F(AutoSelectSettingsTest, TheListsComeFromTheDatabasesEntriesAndGoBackIntoThem)
{
    database_.DirectorIdx().Add(std::make_unique<CKdAusDirector>(W("Тарковский, Андрей")));
    auto movie = std::make_unique<CKdAusMovie>();
    // The text carries the title and, in brackets, the director. The checks at the end read the
    // two back separately through GetTitle and Directors.
    movie->SetText(W("Солярис [Тарковский, Андрей]"));
    database_.MovieIdx().Add(std::move(movie));
    database_.Patterns() = {W("*ФУТБОЛ*")};
    AutoSelectSettings settings = Open();
    EXPECT_EQ(settings.Lines(List::Directors).Lines(), (std::vector<std::string> {W("Тарковский, Андрей")}));
    EXPECT_EQ(settings.Lines(List::Movies).Lines(), (std::vector<std::string> {W("Солярис [Тарковский, Андрей]")}));

    // Both added lines sort before the existing ones, so after storing each new entry is expected
    // at index 0.
    settings.Lines(List::Directors).Add(W("Гайдай, Леонид"));
    settings.Lines(List::Movies).Add(W("Кин-дза-дза! [Данелия, Георгий]"));
    settings.Lines(List::Patterns).Clear();
    settings.Store(database_, kernel_);

    const auto& directors = database_.DirectorIdx();
    ASSERT_EQ(directors.Entries().size(), 2u);
    EXPECT_EQ(U(directors.Entries()[0]->GetName(false)), "Гайдай, Леонид");
    EXPECT_TRUE(directors.Find({W("Гайдай, Леонид")}, nullptr));
    const auto& movies = database_.MovieIdx();
    ASSERT_EQ(movies.Entries().size(), 2u);
    EXPECT_EQ(U(movies.Entries()[0]->GetTitle()), "Кин-дза-дза!");
    ASSERT_EQ(movies.Entries()[0]->Directors().size(), 1u);
    // The sorted view has to cover the added film too, not just the entry list.
    EXPECT_EQ(movies.Sorted().size(), 2u);
    EXPECT_TRUE(database_.Patterns().empty());
}

} // namespace
