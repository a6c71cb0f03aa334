// The navigation tree's encyclopedia modes on the demo encyclopedia: the
// fills of each mode, nodes filled on their first expansion, the searches,
// what the grid lists for a node, festival editions, and stored places.

#include "views/logic/CatalogueTree.h"

#include <gtest/gtest.h>

#include "encyclopedia/CKdCatalogue.h"
#include "tests/views/DemoCatalogue.h"
#include "tests/views/MemoryTree.h"
#include "views/logic/CatalogueTreeGrid.h"

namespace {

using kd::test::U;
using kd::test::W;
using Tree = CatalogueTree;

// Takes the grid's place behind the tree and keeps each request, so a test can check what the tree
// asked for without a model or columns.
class RecordingGrid : public CatalogueTreeGrid {
public:
    struct Call {
        std::string kind;
        std::string caption; // UTF-8
        std::vector<std::uint32_t> list;
        // Its meaning depends on kind: the person for "films", the entry to select for "titles",
        // and 1 or 0 for the columns flag of "awards".
        std::int64_t extra = 0;
    };
    // The unnamed last argument is not recorded, so tests recognise the role by the caption.
    void ShowFilmList(const std::string& caption, const std::vector<std::uint32_t>& films, std::int32_t person,
                      std::uint32_t) override
    {
        calls.push_back({"films", U(caption), films, person});
    }
    void ShowTitleList(const std::string& caption, const std::vector<std::uint32_t>& entries,
                       std::int32_t select) override
    {
        calls.push_back({"titles", U(caption), entries, select});
    }
    void ShowAwardSet(const std::string& caption, const std::vector<std::uint32_t>& awards, bool columns) override
    {
        calls.push_back({"awards", U(caption), awards, columns ? 1 : 0});
    }
    std::vector<Call> calls;
};

// Runs the tree over the demo encyclopedia with an in-memory widget. Selecting a node there calls
// OnSelChanged, and the list that results is read back through LastCall.
class CatalogueTreeTest : public ::testing::Test {
protected:
    CatalogueTreeTest() { widget_.onSelectionChanged = [this] { tree_.OnSelChanged(); }; }

    // The texts of the children, UTF-8.
    std::vector<std::string> Texts(TreeNode parent) const
    {
        std::vector<std::string> texts;
        for (const TreeNode child : widget_.GetChildren(parent))
            texts.push_back(U(widget_.GetText(child)));
        return texts;
    }
    TreeNode Child(TreeNode parent, const char* utf8) const { return widget_.FindChildByText(parent, W(utf8)); }
    std::string SelectedText() const { return U(widget_.GetText(widget_.GetSelection())); }
    // Needs at least one recorded call, since back() on an empty vector is undefined. A later call
    // may move the vector's storage, so ask again after each action and do not keep the reference.
    const RecordingGrid::Call& LastCall() const { return grid_.calls.back(); }
    // Reads the last list as positions in Titles(). This fits the film and title lists, but not
    // "awards", whose numbers are award positions.
    std::vector<std::string> ListedTitles() const
    {
        std::vector<std::string> titles;
        for (const std::uint32_t entry : LastCall().list)
            titles.push_back(U(demo_.Get().Indexes().Titles()[entry].Title()));
        return titles;
    }

    // Mutable because Get() is not const, while ListedTitles is.
    mutable views_test::DemoCatalogue demo_;
    views_test::MemoryTree widget_;
    RecordingGrid grid_;
    // Declared last because it is built from the three members above.
    CatalogueTree tree_ {widget_, demo_.Get(), grid_};
};

TEST_F(CatalogueTreeTest, PersonLettersFillOnTheirFirstExpansionOnly)
{
    tree_.SwitchMode(Tree::kPersons, {});
    EXPECT_EQ(U(widget_.tabs.at(2)), "Поиск");
    EXPECT_EQ(SelectedText(), "Актёры и актрисы");
    EXPECT_EQ(LastCall().caption, "Список фильмов");

    const TreeNode letter = Child(Child(TreeNode(), "Режиссёры"), "Т");
    ASSERT_TRUE(letter.IsOk());
    // An unfilled letter holds one placeholder child, so that it can be expanded at all; the first
    // expansion replaces it with the names.
    EXPECT_EQ(Texts(letter), std::vector<std::string> {"подождите..."});
    tree_.OnExpanding(letter);
    const std::vector<std::string> directors = Texts(letter);
    const TreeNode tarkovsky = Child(letter, "Тарковский, Андрей (04.04.1932 - 29.12.1986)");
    ASSERT_TRUE(tarkovsky.IsOk());
    // A second expansion must leave the children as they are, neither doubled nor reordered.
    tree_.OnExpanding(letter);
    EXPECT_EQ(Texts(letter), directors);
    // rfind with position 0 tests for a prefix. It compares the whole UTF-8 sequence of the
    // letter, not a single byte.
    for (const std::string& name : directors)
        EXPECT_EQ(name.rfind("Т", 0), 0u) << name;

    widget_.Select(tarkovsky);
    EXPECT_EQ(LastCall().kind, "films");
    // The caption turns the node's "Тарковский, Андрей (...)" into first name and surname in
    // capitals, without the dates.
    EXPECT_EQ(LastCall().caption, "Режиссёр АНДРЕЙ ТАРКОВСКИЙ");
    EXPECT_EQ(LastCall().list.size(), 5u);
}

TEST_F(CatalogueTreeTest, APersonSearchFindsThePersonUnderEachRole)
{
    tree_.SwitchMode(Tree::kPersons, {-1, W("тарков")});
    EXPECT_EQ(widget_.tab, 2);
    // Just the roles with a hit get a node, so there is none for actors here.
    EXPECT_EQ(Texts(TreeNode()), (std::vector<std::string> {"Найденные режиссёры", "Найденные сценаристы"}));
    EXPECT_EQ(SelectedText(), "Найденные режиссёры");
    widget_.Select(widget_.GetFirstChild(Child(TreeNode(), "Найденные сценаристы")));
    EXPECT_EQ(LastCall().caption, "Сценарист АНДРЕЙ ТАРКОВСКИЙ");

    // Find reports false for a single letter, although names containing it exist.
    EXPECT_FALSE(tree_.Find(W("т")));
    // Capitals match as well, and the new result replaces the nodes of the search before: one role
    // is left where there were two.
    EXPECT_TRUE(tree_.Find(W("ЛАНГ")));
    EXPECT_EQ(Texts(TreeNode()), std::vector<std::string> {"Найденные режиссёры"});
}

TEST_F(CatalogueTreeTest, TheFilmsAlphabetListsTitlesByTheirFirstLetter)
{
    tree_.SwitchMode(Tree::kFilms, {});
    const TreeNode root = Child(TreeNode(), "Фильмы по алфавиту");
    EXPECT_EQ(Texts(root).front(), "#");
    widget_.Select(Child(root, "С"));
    EXPECT_EQ(LastCall().caption, "Список фильмов с названиями, начинающимися с буквы С");
    for (const std::string& title : ListedTitles())
        EXPECT_TRUE(title.rfind("С", 0) == 0) << title;
    // Titles that begin with a digit or a symbol share this node, so "12 разгневанных мужчин" is
    // found here and under no letter.
    widget_.Select(Child(root, "#"));
    EXPECT_EQ(LastCall().caption, "Список фильмов с названиями, начинающимися с цифры или символа");
    EXPECT_EQ(ListedTitles(), std::vector<std::string> {"12 разгневанных мужчин"});
}

TEST_F(CatalogueTreeTest, FilmTabsListTheirDatasetsAndTheSearchTheTitlesHolding)
{
    // The request holds an item, a search text and a tab: on tab 1 the item 1972 is a year, so
    // that year's node is selected.
    tree_.SwitchMode(Tree::kFilms, {1972, {}, 1});
    EXPECT_EQ(SelectedText(), "1972");
    EXPECT_EQ(LastCall().caption, "Список фильмов, снятых (вышедших) в 1972 году");
    EXPECT_EQ(ListedTitles().size(), 2u);

    // The text lacks the first letter of "Солярис", which shows that a title matches anywhere
    // within it and not just at its start.
    tree_.SwitchMode(Tree::kFilms, {-1, W("олярис")});
    EXPECT_EQ(SelectedText(), "Найденные фильмы");
    EXPECT_EQ(LastCall().caption, "Результаты поиска: ОЛЯРИС");
    EXPECT_EQ(ListedTitles(), (std::vector<std::string> {"Солярис"}));

    // With no tab given, the number is a film's record id. The tree turns it into a search for the
    // film's title and passes the id on as the row to select, which arrives in extra.
    tree_.SwitchMode(Tree::kFilms, {demo_.Film("Сталкер"), {}, std::nullopt});
    EXPECT_EQ(U(tree_.GetSearchText()), "Сталкер");
    EXPECT_EQ(LastCall().extra, demo_.Film("Сталкер"));

    tree_.OnTabChanged(5);
    // The text is cleared while the search tab 5 is current; going to tab 0 and back makes the tab
    // build its list anew from the empty text.
    tree_.SetSearchText("");
    tree_.OnTabChanged(0);
    tree_.OnTabChanged(5);
    EXPECT_EQ(LastCall().caption, "Результаты поиска не определены");
}

TEST_F(CatalogueTreeTest, CompaniesByLetterAndTheirFilms)
{
    tree_.SwitchMode(Tree::kCompanies, {});
    const TreeNode letter = Child(TreeNode(), "М");
    // The companies of a letter appear on expansion, so this must come before its first child is
    // selected.
    tree_.OnExpanding(letter);
    EXPECT_EQ(Texts(letter), std::vector<std::string> {"Мосфильм [СССР]"});
    widget_.Select(widget_.GetFirstChild(letter));
    EXPECT_EQ(LastCall().caption, "Список фильмов производства: МОСФИЛЬМ [СССР]");
    EXPECT_FALSE(LastCall().list.empty());

    // A stored place under a letter fills the letter on the way.
    const CatalogueTree::Place place = tree_.GetPlace();
    // The request holds a pointer to the place, so the place has to live until SwitchMode returns.
    tree_.SwitchMode(Tree::kCompanies, {-1, {}, std::nullopt, &place});
    EXPECT_EQ(SelectedText(), "Мосфильм [СССР]");
    EXPECT_TRUE(tree_.MatchesHistoryItem(place));

    CatalogueTree::Place gone = place;
    // One text of the stored path now matches no node. The tree then selects nothing at all, where
    // a plain switch would choose a default node.
    gone.texts.front() = W("Нет такой");
    tree_.SwitchMode(Tree::kCompanies, {-1, {}, std::nullopt, &gone});
    EXPECT_FALSE(widget_.GetSelection().IsOk());
}

TEST_F(CatalogueTreeTest, FestivalsShowTheirEditionsNominationsAndYears)
{
    tree_.SwitchMode(Tree::kFestivals, {});
    const TreeNode cannes = Child(TreeNode(), "Канны (Каннский международный кинофестиваль)");
    ASSERT_TRUE(cannes.IsOk());
    widget_.Select(Child(cannes, "1972"));
    EXPECT_EQ(LastCall().kind, "awards");
    // The node's label has the short name with the full one in brackets; the caption uses the full
    // name and the edition.
    EXPECT_EQ(LastCall().caption, "Каннский международный кинофестиваль - 1972");
    EXPECT_EQ(LastCall().list.size(), 2u);
    // An edition asks for the award columns, and a nomination's list over the years, further down,
    // does not.
    EXPECT_EQ(LastCall().extra, 1);

    tree_.OnTabChanged(1);
    // Looked up again because the tab change rebuilt the tree, so the handle from the first tab
    // may no longer be used.
    const TreeNode nominations = Child(TreeNode(), "Канны (Каннский международный кинофестиваль)");
    widget_.Select(Child(nominations, "Золотая пальмовая ветвь"));
    EXPECT_EQ(LastCall().caption, "Каннский международный кинофестиваль. Золотая пальмовая ветвь");
    EXPECT_EQ(LastCall().extra, 0);
    EXPECT_GE(LastCall().list.size(), 10u);

    tree_.OnTabChanged(2);
    widget_.Select(Child(Child(TreeNode(), "Фестивали по годам"), "1994"));
    EXPECT_EQ(LastCall().caption, "Фильмы-участники фестивалей 1994 года");
}

TEST(CatalogueTreeEditionsTest, TwoEditionsInAYearGetANodeEach)
{
    // Three awards at positions 0, 1 and 2: two in 1999 told apart by their event numbers, and one
    // in 2000 without an event.
    const CatalogueSource source = CatalogueSourceReader::Parse(
        "festival\tf\t1\tФест\tБольшой фестиваль\tГород\n"
        "nomination\tn\tf\tПриз\tlisted\n"
        "film\ta\tyear=1999\n"
        "title\ta\tru\tАльфа\n"
        "film\tb\tyear=2000\n"
        "title\tb\tru\tБета\n"
        "award\ta\tn\t1999\tevent=1\n"
        "award\ta\tn\t1999\tevent=2\n"
        "award\tb\tn\t2000\n");
    // Declared before the opened catalogue, so the folder outlives the file opened from it.
    const enc_test::TempFolder folder;
    CatalogueBuilder(source).Save(folder.Path() / "Kadrum.cta");
    const enc_test::OpenedCatalogue opened = enc_test::Open(folder.Path() / "Kadrum.cta");
    views_test::MemoryTree widget;
    RecordingGrid grid;
    CatalogueTree tree(widget, *opened.catalogue, grid);
    // No selection callback is connected here, so the list checked below comes from SwitchMode
    // itself. Item 1 is the second award, 1999 with event 2, so the node "1999/2" is selected and
    // lists just that award.
    tree.SwitchMode(CatalogueTree::kFestivals, {1});
    const TreeNode festival = widget.GetFirstChild(TreeNode());
    std::vector<std::string> editions;
    for (const TreeNode child : widget.GetChildren(festival))
        editions.push_back(U(widget.GetText(child)));
    // The event number is added where a year has several editions; 2000 has one and keeps the bare
    // year.
    EXPECT_EQ(editions, (std::vector<std::string> {"1999/1", "1999/2", "2000"}));
    EXPECT_EQ(U(widget.GetText(widget.GetSelection())), "1999/2");
    EXPECT_EQ(grid.calls.back().caption, "Большой фестиваль - 1999/2");
    EXPECT_EQ(grid.calls.back().list, std::vector<std::uint32_t> {1});
}

TEST_F(CatalogueTreeTest, NumbersFromCommandsThatNameNothingAreNotFollowed)
{
    // 999999 is beyond the demo's persons, so the mode opens as if no item had been given, on its
    // first node. The other modes must likewise get past such a number without using it as an
    // index.
    tree_.SwitchMode(Tree::kPersons, {999999, {}, 1});
    EXPECT_EQ(SelectedText(), "Актёры и актрисы");
    tree_.SwitchMode(Tree::kCompanies, {999999});
    tree_.SwitchMode(Tree::kFestivals, {999999});
    tree_.SwitchMode(Tree::kFilms, {999999});
    EXPECT_EQ(LastCall().caption, "Список фильмов");
}

} // namespace
