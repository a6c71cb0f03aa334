// The grid's encyclopedia lists on the demo encyclopedia: the tabs of each
// mode, the tests of the tabs for film and award lists, one row per award
// or per film, the cells of a row, numbers that name nothing, and the
// column layout in the settings.

#include "views/logic/CatalogueGridList.h"

#include <gtest/gtest.h>

#include <set>

#include "encyclopedia/CKdCatalogue.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/views/DemoCatalogue.h"

namespace {

using kd::test::U;
using kd::test::W;
using List = CatalogueGridList;

// The test framework makes a new fixture for each test, so the rows, column widths and saved
// settings of one test do not reach the next.
class CatalogueGridListTest : public ::testing::Test {
protected:
    // Starts with the columns of film lists. A test that reads award rows has to reset them with
    // Columns(true, ...) first.
    CatalogueGridListTest() { model_.ResetColumns(List::Columns(false, store_)); }

    // The Russian titles of the rows, UTF-8, in row order.
    std::vector<std::string> RowTitles() const
    {
        // A row's itemData is the number of a title in the indexes, not of a film, so the name is
        // looked up there.
        std::vector<std::string> titles;
        for (std::size_t row = 0; row < model_.GetRowCount(); ++row)
            titles.push_back(U(demo_.Get().Indexes().Titles()[model_.GetRow(row).itemData].Title()));
        return titles;
    }
    // A set drops order and repeats. Where a repeated row would matter, a test also compares the
    // sizes or uses RowTitles().
    std::set<std::string> RowSet() const
    {
        const std::vector<std::string> titles = RowTitles();
        return {titles.begin(), titles.end()};
    }
    // The awards of the nomination (UTF-8 name), in award order.
    std::vector<std::uint32_t> AwardsOf(const char* nomination)
    {
        // A null name selects the awards of all nominations. It is tested first, so that the
        // comparison never sees a null pointer.
        std::vector<std::uint32_t> awards;
        CKdCatalogue& catalogue = demo_.Get();
        for (std::uint32_t i = 0; i < catalogue.Awards().Count(); ++i) {
            const auto award = catalogue.GetAward(i);
            if (nomination == nullptr || U(catalogue.Indexes().Nominations()[award->Nomination()].Name()) == nomination)
                awards.push_back(i);
        }
        return awards;
    }

    // Mutable because the const row helpers call Get(), which hands out a catalogue that may be
    // changed.
    mutable views_test::DemoCatalogue demo_;
    kd::MemorySettingsStore store_;
    GridModel model_;
};

// A filter that includes a single genre and sets nothing else, which is the form that earns a tab
// of its own.
CKdFilter GenreFilter(const char* title, std::uint8_t genre)
{
    CKdFilter filter(W(title));
    filter.Genres() = {genre};
    filter.SetInclude(CKdFilter::List::Genres, true);
    return filter;
}

TEST_F(CatalogueGridListTest, EachModeHasItsTabsAndOneMoreForEachGenreFilter)
{
    // Of the four filters only this one becomes a tab. The others set no genre, add a limit on the
    // years, or exclude the genre instead of including it.
    CKdFilter comedy = GenreFilter("Комедии", 10);
    CKdFilter withYears = GenreFilter("Старые комедии", 10);
    withYears.SetYearMax(1960);
    CKdFilter excluded = GenreFilter("Не комедии", 10);
    excluded.SetInclude(CKdFilter::List::Genres, false);
    const std::vector<CKdFilter> filters {CKdFilter(W("Все передачи")), comedy, withYears, excluded};

    const auto tabs = [&](int mode) {
        std::vector<std::string> titles;
        for (const std::string& title : List::TabTitles(mode, filters))
            titles.push_back(U(title));
        return titles;
    };
    EXPECT_EQ(tabs(List::kPersons),
              (std::vector<std::string> {"Все фильмы", "Режиссёр", "Актёр", "Продюсер", "Сценарист", "Оператор",
                                         "Монтажёр", "Композитор", "Отмеченные", "Хиты", "Выбор", "Комедии"}));
    EXPECT_EQ(tabs(List::kCompanies), (std::vector<std::string> {"Все фильмы", "Отмеченные", "Хиты", "Выбор", "Комедии"}));
    EXPECT_EQ(tabs(List::kFestivals),
              (std::vector<std::string> {"Все фильмы", "Победители", "Номинанты", "Хиты", "Выбор", "Комедии"}));

    // Pairs of a role and the tab it opens, counted as in the titles of the persons mode above:
    // role 16 opens tab 5, "Оператор", and role 32 tab 7, "Композитор". A combination such as 3,
    // no role, or a role without a tab falls back to tab 0, all films.
    const std::pair<std::uint32_t, int> roles[] {{1, 1},  {2, 2},   {64, 3}, {128, 4}, {16, 5},
                                                 {256, 6}, {32, 7}, {3, 0},  {0, 0},   {4, 0}};
    for (const auto& [role, tab] : roles)
        EXPECT_EQ(List::TabOfRole(role), tab) << role;
}

TEST_F(CatalogueGridListTest, FilmListsFollowTheirTabs)
{
    CatalogueGridList list(demo_.Get(), nullptr);
    list.SetFilms({demo_.Film("Солярис"), demo_.Film("Крёстный отец"), demo_.Film("Ирония судьбы, или С лёгким паром!"),
                   demo_.Film("Звёздные войны")},
                  List::kNoPerson, 0);
    const std::vector<CKdFilter> filters {GenreFilter("Комедии", 10)};
    struct Case {
        int tab;
        std::set<std::string> titles;
    };
    const Case cases[] {
        {0, {"Солярис", "Крёстный отец", "Ирония судьбы, или С лёгким паром!", "Звёздные войны"}},
        {1, {}},
        {2, {"Ирония судьбы, или С лёгким паром!", "Звёздные войны"}},
        {3, {"Крёстный отец", "Ирония судьбы, или С лёгким паром!"}},
        {4, {"Ирония судьбы, или С лёгким паром!"}},
    };
    for (const Case& c : cases) {
        model_.DeleteAllRows();
        // The tab of a genre filter is known by its title, which has to match a filter passed
        // along. The fixed tabs are known by their number and get an empty title.
        const std::string title = c.tab == 4 ? W("Комедии") : std::string();
        list.FillFilms(model_, List::kFilms, c.tab, title, filters, std::nullopt);
        EXPECT_EQ(RowSet(), c.titles) << c.tab;
    }

    model_.DeleteAllRows();
    // The remembered selection goes in as a film number and comes back as the number of that
    // film's title, which is what the rows carry. The film was the fourth one set, so its row is
    // 3.
    const auto remembered = list.FillFilms(model_, List::kFilms, 0, {}, filters, demo_.Film("Звёздные войны"));
    EXPECT_EQ(remembered, demo_.Title("Звёздные войны"));
    EXPECT_EQ(List::FindTitleRow(model_, *remembered), 3);
}

TEST_F(CatalogueGridListTest, APersonsRoleTabsListTheFilmsOfThatRole)
{
    CKdCatalogue& catalogue = demo_.Get();
    const std::uint32_t person = demo_.Person("Тарковский, Андрей");
    CatalogueGridList list(catalogue, nullptr);
    std::vector<std::uint32_t> films;
    for (const std::uint32_t film : catalogue.GetPerson(person)->Films())
        films.push_back(film);
    // The list gets all films of the person, whatever the role was. The tabs then sort them out:
    // tab 1 gives the five he directed, tab 4 the two he wrote, and tab 2 nothing, as he acted in
    // none.
    list.SetFilms(films, static_cast<std::int32_t>(person), 1);
    list.FillFilms(model_, List::kPersons, List::TabOfRole(1), {}, {}, std::nullopt);
    EXPECT_EQ(RowSet(), (std::set<std::string> {"Андрей Рублёв", "Солярис", "Зеркало", "Сталкер", "Жертвоприношение"}));
    model_.DeleteAllRows();
    list.FillFilms(model_, List::kPersons, 4, {}, {}, std::nullopt);
    EXPECT_EQ(RowSet(), (std::set<std::string> {"Андрей Рублёв", "Солярис"}));
    model_.DeleteAllRows();
    list.FillFilms(model_, List::kPersons, 2, {}, {}, std::nullopt);
    EXPECT_TRUE(RowSet().empty());
}

TEST_F(CatalogueGridListTest, AwardListsGiveARowPerAwardOrPerFilmAndNomineesWithoutWins)
{
    CatalogueGridList list(demo_.Get(), nullptr);
    list.SetAwards(AwardsOf(nullptr));
    model_.ResetColumns(List::Columns(true, store_));
    // The last argument chooses the rows: true gives one per award, false one per film.
    list.FillAwards(model_, 0, {}, {}, true);
    EXPECT_EQ(model_.GetRowCount(), list.Awards().size());
    model_.DeleteAllRows();
    list.FillAwards(model_, 0, {}, {}, false);
    // Solaris, The Sacrifice and Burnt by the Sun each have two awards.
    EXPECT_EQ(model_.GetRowCount(), list.Awards().size() - 3);
    // Equal sizes mean that no title occurs twice, so each film with two awards was merged into a
    // single row.
    EXPECT_EQ(RowTitles().size(), RowSet().size());
    model_.DeleteAllRows();
    // Every film nominated somewhere won elsewhere in the list.
    list.FillAwards(model_, 2, {}, {}, true);
    EXPECT_EQ(model_.GetRowCount(), 0u);

    // The nominees' tab leaves out films that have a win within the list set, not within the whole
    // encyclopedia. With all awards set it was empty; once the list is narrowed to one nomination,
    // the wins of these three films are no longer in it and they appear.
    list.SetAwards(AwardsOf("Золотая пальмовая ветвь"));
    const std::set<std::string> nominees {"Солярис", "Жертвоприношение", "Утомлённые солнцем"};
    model_.DeleteAllRows();
    list.FillAwards(model_, 2, {}, {}, true);
    EXPECT_EQ(RowSet(), nominees);
    model_.DeleteAllRows();
    list.FillAwards(model_, 1, {}, {}, true);
    for (const std::string& title : RowTitles())
        EXPECT_EQ(nominees.count(title), 0u) << title;

    // An award row names its nomination, a nominee's marked so.
    const int row = List::FindAwardRow(model_, list.Awards().front());
    // Stops the test here when the award has no row, since a negative number cast to std::size_t
    // below would become a huge index.
    ASSERT_GE(row, 0);
    EXPECT_EQ(U(model_.GetCell(static_cast<std::size_t>(row), 2)->text), "ЗОЛОТАЯ ПАЛЬМОВАЯ ВЕТВЬ");
    model_.DeleteAllRows();
    list.FillAwards(model_, 2, {}, {}, true);
    EXPECT_EQ(U(model_.GetCell(0, 2)->text), "ЗОЛОТАЯ ПАЛЬМОВАЯ ВЕТВЬ (НОМИНИРОВАН)");
}

TEST_F(CatalogueGridListTest, AFilmRowsCells)
{
    CatalogueGridList list(demo_.Get(), nullptr);
    list.SetTitles({demo_.Title("Солярис")});
    list.FillFilms(model_, List::kFilms, 0, {}, {}, std::nullopt);
    ASSERT_EQ(model_.GetRowCount(), 1u);
    // Column 2 holds the genres in a film list, but the nomination in an award list. The texts are
    // in capitals, whereas the indexes keep the titles in mixed case.
    const auto text = [&](int column) { return U(model_.GetCell(0, column)->text); };
    EXPECT_EQ(text(1), "");
    EXPECT_EQ(text(2), "ФАНТАСТИКА, ДРАМА");
    EXPECT_EQ(text(3), "СОЛЯРИС");
    EXPECT_EQ(text(4), "1972");
    EXPECT_EQ(text(5), "СССР");
    EXPECT_EQ(text(6), "АНДРЕЙ ТАРКОВСКИЙ");
    EXPECT_EQ(model_.GetCell(0, 7)->itemData, List::kNoAward);
    EXPECT_EQ(model_.GetCell(0, 2)->GetImageAt(0), 19u + 19u);
}

TEST_F(CatalogueGridListTest, NumbersThatNameNothingAreLeftOut)
{
    CatalogueGridList list(demo_.Get(), nullptr);
    // One real film among numbers beyond the data, for a person who does not exist either. The bad
    // numbers are dropped when the list is set, leaving a single title.
    list.SetFilms({demo_.Film("Солярис"), 999999, 0xFFFFFFFF}, 999999, 1);
    EXPECT_EQ(list.Titles().size(), 1u);
    list.SetTitles({999999, demo_.Title("Солярис"), 0xFFFFFFFF});
    // Covers the eleven fixed tabs of the persons mode and, as number 11, the place of a first
    // genre tab, here without a filter behind it. Nothing is compared: each fill only has to get
    // through the bad numbers.
    for (int tab = 0; tab < 12; ++tab) {
        model_.DeleteAllRows();
        list.FillFilms(model_, List::kPersons, tab, {}, {}, std::nullopt);
    }
    model_.DeleteAllRows();
    list.FillFilms(model_, List::kFilms, 0, {}, {}, std::nullopt);
    EXPECT_EQ(RowTitles(), std::vector<std::string> {"Солярис"});
    list.SetAwards({999999, 0xFFFFFFFF});
    model_.DeleteAllRows();
    list.FillAwards(model_, 2, {}, {}, true);
    EXPECT_EQ(model_.GetRowCount(), 0u);
}

TEST_F(CatalogueGridListTest, EachKindOfListKeepsItsOwnLayout)
{
    // Nothing has been saved yet, so these are the default sort orders and widths.
    EXPECT_EQ(List::ReadSort(List::kPersons, store_), (List::Sort {4, true}));
    EXPECT_EQ(List::ReadSort(List::kFestivals, store_), (List::Sort {3, true}));
    EXPECT_EQ(List::Columns(true, store_)[1].width, 200);
    EXPECT_EQ(List::Columns(false, store_)[1].width, 100);

    // The model counts its columns one higher than the vector from Columns(): column 2 here is
    // element [1] there, and column 3 is element [2].
    model_.SetColumnWidth(2, 140);
    model_.SetColumnWidth(3, 250);
    List::SaveLayout(List::kPersons, false, model_, store_);
    GridModel awards;
    // Read after the first save, so this model already has the shared width of 250 for column 3
    // and still holds it when it is saved itself. Built earlier, it would carry the older width
    // into its own save.
    awards.ResetColumns(List::Columns(true, store_));
    awards.SetColumnWidth(2, 320);
    List::SaveLayout(List::kFestivals, true, awards, store_);

    // Column 2 keeps one width for film lists and one for award lists, so the 320 saved last did
    // not replace the 140.
    EXPECT_EQ(List::Columns(false, store_)[1].width, 140);
    EXPECT_EQ(List::Columns(true, store_)[1].width, 320);
    // The other widths are shared.
    EXPECT_EQ(List::Columns(true, store_)[2].width, 250);
    EXPECT_EQ(U(List::Columns(true, store_)[1].caption), "Номинация");
}

} // namespace
