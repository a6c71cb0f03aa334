/*
 * Checks the model of the film editor, which works on its own copies of a film's directors and
 * touches the film when Store is called. Add and Edit first compare the new name with the listed
 * lines and report the outcome: already listed, replacing a shorter form, or new. The same step
 * moves the selection to the line concerned. Store hands the directors over to the film and leaves
 * the model empty, so further editing needs a new model.
 */
#include "dialogs/logic/AusMovieEditorModel.h"

#include <gtest/gtest.h>

#include "core/CKdAusMovie.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;
using kd::test::Ws;
using Kind = DirectorLinePlacement::Kind;

std::unique_ptr<CKdAusDirector> Director(const char* name) { return std::make_unique<CKdAusDirector>(W(name)); }

class AusMovieEditorModelTest : public ::testing::Test {
protected:
    // Semicolons part the directors and a comma parts surname from first name, so the film has
    // three lines, the middle one a bare surname that a fuller form can replace.
    AusMovieEditorModelTest() { movie_.SetText(W("Солярис [Тарковский, Андрей; Петров; Сидоров, Сидор]")); }

    CKdAusMovie movie_;
};

TEST_F(AusMovieEditorModelTest, OpensOnCopiesAndLeavesTheFilmAloneUntilStored)
{
    {
        // The model goes out of scope at the end of the block without Store, so the three changes
        // made here must not reach the film.
        AusMovieEditorModel model(movie_);
        EXPECT_EQ(model.Title(), W("Солярис"));
        EXPECT_EQ(model.Lines(), Ws({"Тарковский, Андрей", "Петров", "Сидоров, Сидор"}));
        EXPECT_EQ(model.Selection(), 0u);
        EXPECT_EQ(model.Edit(1, W("Петров / Petrov")), Kind::ReplacesShort);
        model.Remove(0);
        EXPECT_EQ(model.Add(Director("Новиков")), Kind::New);
    }
    EXPECT_EQ(movie_.GetText(true), W("Солярис [Тарковский, Андрей; Петров; Сидоров, Сидор]"));

    CKdAusMovie empty;
    AusMovieEditorModel model(empty);
    EXPECT_FALSE(model.HasLines());
    // With no lines the selection holds no value, rather than 0.
    EXPECT_FALSE(model.Selection());
    // A title of blanks is trimmed away, which leaves the film's text empty.
    model.Store("  ", empty);
    EXPECT_EQ(empty.GetText(true), "");
}

TEST_F(AusMovieEditorModelTest, AddPlacesAfterTheSelectionOrOverItsShortForm)
{
    struct Case {
        const char* what;
        std::optional<std::size_t> selected;
        const char* name;
        Kind kind;
        std::vector<std::string> lines;
        std::size_t selection;
    };
    const Case cases[] = {
        {"after the selected line", 1, "Новиков", Kind::New,
         Ws({"Тарковский, Андрей", "Петров", "Новиков", "Сидоров, Сидор"}), 2},
        {"at the top without a selection", std::nullopt, "Новиков", Kind::New,
         Ws({"Новиков", "Тарковский, Андрей", "Петров", "Сидоров, Сидор"}), 0},
        {"after the last line", 2, "Новиков", Kind::New,
         Ws({"Тарковский, Андрей", "Петров", "Сидоров, Сидор", "Новиков"}), 3},
        {"equal ignoring case", 0, "ПЕТРОВ", Kind::AlreadyListed,
         Ws({"Тарковский, Андрей", "Петров", "Сидоров, Сидор"}), 1},
        {"the short form of a listed line", 0, "Петров", Kind::AlreadyListed,
         Ws({"Тарковский, Андрей", "Петров", "Сидоров, Сидор"}), 1},
        {"the fuller form of a listed line", 0, "Петров / Petrov", Kind::ReplacesShort,
         Ws({"Тарковский, Андрей", "Петров / Petrov", "Сидоров, Сидор"}), 1},
    };
    for (const Case& c : cases) {
        AusMovieEditorModel model(movie_);
        model.Select(c.selected);
        EXPECT_EQ(model.Add(Director(c.name)), c.kind) << c.what;
        EXPECT_EQ(model.Lines(), c.lines) << c.what;
        EXPECT_EQ(model.Selection(), c.selection) << c.what;
    }
}

TEST_F(AusMovieEditorModelTest, EditCommitsTheNameOnlyWhereItIsPlaced)
{
    struct Case {
        const char* what;
        std::size_t edited;
        const char* name;
        Kind kind;
        std::vector<std::string> lines;
        std::size_t selection;
    };
    const Case cases[] = {
        {"unchanged: its own line", 1, "Петров", Kind::AlreadyListed,
         Ws({"Тарковский, Андрей", "Петров", "Сидоров, Сидор"}), 1},
        {"equal to another line: nothing changes", 0, "сидоров, сидор", Kind::AlreadyListed,
         Ws({"Тарковский, Андрей", "Петров", "Сидоров, Сидор"}), 2},
        {"a new name goes to the end", 0, "Новиков", Kind::New,
         Ws({"Петров", "Сидоров, Сидор", "Новиков"}), 2},
        {"its own fuller form stays in place", 1, "Петров / Petrov", Kind::ReplacesShort,
         Ws({"Тарковский, Андрей", "Петров / Petrov", "Сидоров, Сидор"}), 1},
        {"the fuller form of a line below", 0, "Петров/Petrov", Kind::ReplacesShort,
         Ws({"Петров/Petrov", "Сидоров, Сидор"}), 0},
        {"the fuller form of a line above", 2, "Тарковский, Андрей / Tarkovsky", Kind::ReplacesShort,
         Ws({"Тарковский, Андрей / Tarkovsky", "Петров"}), 0},
    };
    for (const Case& c : cases) {
        AusMovieEditorModel model(movie_);
        // The address is kept to show below that Edit renames the existing entry instead of making
        // another one.
        const CKdAusDirector* entry = &model.EntryAt(c.edited);
        const std::string before = entry->GetName(false);
        EXPECT_EQ(model.Edit(c.edited, W(c.name)), c.kind) << c.what;
        EXPECT_EQ(model.Lines(), c.lines) << c.what;
        ASSERT_EQ(model.Selection(), c.selection) << c.what;
        if (c.kind == Kind::AlreadyListed) {
            EXPECT_EQ(entry->GetName(false), before) << c.what;
        } else {
            // The edited entry carries the new line, with keys of its new name.
            EXPECT_EQ(&model.EntryAt(c.selection), entry) << c.what;
            // Keys follow from the name, so a renamed entry has to match a director newly built
            // with that name; stale keys would fail here.
            EXPECT_EQ(entry->GetKeys(), CKdAusDirector(W(c.name)).GetKeys()) << c.what;
        }
    }
}

TEST_F(AusMovieEditorModelTest, RemoveSelectsTheFirstLineAndStoreTakesTheListedDirectors)
{
    AusMovieEditorModel model(movie_);
    model.Select(2);
    model.Remove(1);
    EXPECT_EQ(model.Lines(), Ws({"Тарковский, Андрей", "Сидоров, Сидор"}));
    EXPECT_EQ(model.Selection(), 0u);
    // Only two lines are left, so index 7 is out of range and must change nothing.
    model.Remove(7);
    EXPECT_EQ(model.Add(Director("Сидоров, Сидор / Sidorov")), Kind::ReplacesShort);
    // Remembered before Store to prove that the film receives this very object and not a copy.
    const CKdAusDirector* added = &model.EntryAt(1);
    model.Store(W("  Солярис (1972) "), movie_);
    EXPECT_EQ(movie_.GetText(true), W("Солярис (1972) [Тарковский, Андрей; Сидоров, Сидор / Sidorov]"));
    // The expected key comes from a second film given the trimmed title, so Store must renew the
    // key together with the title.
    EXPECT_EQ(movie_.GetKey(), [] {
        CKdAusMovie keyed;
        keyed.SetTitle(W("Солярис (1972)"));
        return keyed.GetKey();
    }());
    EXPECT_EQ(movie_.Directors()[1].get(), added);
    EXPECT_FALSE(model.HasLines());

    AusMovieEditorModel last(movie_);
    // Each removal moves the next director up to index 0, so two calls empty the list and the
    // selection with it.
    last.Remove(0);
    last.Remove(0);
    EXPECT_FALSE(last.Selection());
    EXPECT_FALSE(last.HasLines());
}

} // namespace
