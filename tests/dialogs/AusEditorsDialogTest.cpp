/*
 * Drives the director editor and the film editor through scripted input and checks what each
 * stores on OK and leaves alone on cancel. A DialogScript only collects its steps; Run shows the
 * dialog and plays them in order, so each step starts from the state the previous one left. The
 * film editor opens the director editor on top of itself, and the steps up to the next wxID_OK
 * then act on that inner dialog. Text for the core passes through W and comes back through U,
 * while the script and the controls are compared in UTF-8.
 */
#include <gtest/gtest.h>

#include <wx/listbox.h>

#include "core/CKdAusDirector.h"
#include "core/CKdAusMovie.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdAusDirectorDialog.h"
#include "dialogs/CKdAusMovieDialog.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"
#include "ui/WxText.h"

namespace {

using kd::test::DialogScript;
using kd::test::U;
using kd::test::W;

// ExpectMessage is given these texts, so a message reworded in the dialogs has to be changed here
// too.
constexpr const char* kNoSurname = "Необходимо указать фамилию режиссёра!";
constexpr const char* kListed = "Такая строка уже находится в списке!";
constexpr const char* kRemove = "Строка будет удалена из списка. Продолжать?";

// Reads the lines from top to bottom out of the open dialog, so it shows the pending list and not
// what the film already stores.
std::vector<std::string> ListedLines(wxWindow& dialog)
{
    std::vector<std::string> lines;
    const wxListBox& list = CKdAusMovieDialog::kDirectors.In(dialog);
    for (unsigned i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.GetString(i).utf8_string());
    return lines;
}

TEST(AusEditorsDialogTest, DirectorEditorRefusesAMissingSurnameAndStoresTheTrimmedName)
{
    // The part before the comma is the surname. Leaving it empty opens the editor with only a
    // first name, and the first OK is therefore refused.
    CKdAusDirector director(W(", Андрей"));
    CKdAusDirectorDialog dialog(director, nullptr);
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Режиссёр");
    EXPECT_EQ(dialog.FindWindow(wxID_HELP), nullptr);
    EXPECT_EQ(CKdAusDirectorDialog::kSurname.In(dialog).GetValue().utf8_string(), "");
    EXPECT_EQ(CKdAusDirectorDialog::kFirstName.In(dialog).GetValue().utf8_string(), "Андрей");

    DialogScript script;
    script.Screenshot("aus-director")
        .Press("wxID_OK")
        .ExpectMessage(kNoSurname, kIdOk)
        .Do("the editor stays with the focus on the surname",
            [](wxWindow& shown) {
                // The cast gives both sides the type wxWindow*, and the comparison is then one of
                // window identity.
                EXPECT_EQ(wxWindow::FindFocus(),
                          static_cast<wxWindow*>(&CKdAusDirectorDialog::kSurname.In(shown)));
                // A refused OK must not end the modal loop, since the corrections that follow are
                // typed into the same dialog.
                EXPECT_TRUE(static_cast<wxDialog&>(shown).IsModal());
            })
        .SetText("ID_1187", "  Тарковский ")
        .SetText("ID_1188", "  Андрей  ")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    EXPECT_EQ(U(director.GetName(false)), "Тарковский, Андрей");
    // Compares with a director built directly from the final name, which proves that the keys were
    // rebuilt and are not left from the name without a surname.
    EXPECT_EQ(director.GetKeys(), CKdAusDirector(W("Тарковский, Андрей")).GetKeys());
    EXPECT_EQ(script.GetMessages()[0].style, kMbIconExclamation);

    CKdAusDirector untouched(W("Рязанов, Эльдар"));
    CKdAusDirectorDialog cancelled(untouched, nullptr);
    DialogScript cancel;
    cancel.SetText("ID_1187", "Другой").Press("wxID_CANCEL");
    EXPECT_EQ(cancel.Run(cancelled), wxID_CANCEL);
    EXPECT_EQ(U(untouched.GetName(false)), "Рязанов, Эльдар");
}

// Follows one list through refusals, a replacement, an insertion and a removal. The film itself is
// checked only after the last OK.
TEST(AusEditorsDialogTest, FilmEditorPlacesDirectorsAndStoresOnlyWhatItLists)
{
    CKdAusMovie movie;
    // The brackets hold the directors, separated by semicolons; a comma inside one entry parts
    // surname and first name.
    movie.SetText(W("Солярис [Тарковский, Андрей; Петров]"));
    CKdAusMovieDialog dialog(movie, nullptr);
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Фильм");
    EXPECT_EQ(CKdAusMovieDialog::kTitle.In(dialog).GetValue().utf8_string(), "Солярис");

    DialogScript script;
    script.Do("the film's directors, the first selected",
              [](wxWindow& shown) {
                  // The parentheses around the vector keep the commas in its braces from splitting
                  // the macro's arguments.
                  EXPECT_EQ(ListedLines(shown), (std::vector<std::string> {"Тарковский, Андрей", "Петров"}));
                  EXPECT_EQ(CKdAusMovieDialog::kDirectors.In(shown).GetSelection(), 0);
              })
        .Screenshot("aus-movie")
        // A short form of a listed name is refused and its line selected.
        .Press("ID_1221")
        .SetText("ID_1187", "петров")
        .Press("wxID_OK")
        .ExpectMessage(kListed, kIdOk)
        .Do("the listed line is selected",
            [](wxWindow& shown) {
                EXPECT_EQ(ListedLines(shown), (std::vector<std::string> {"Тарковский, Андрей", "Петров"}));
                // The next ID_1222 edits the selected line, so the replacement of "Петров" relies
                // on this selection.
                EXPECT_EQ(CKdAusMovieDialog::kDirectors.In(shown).GetSelection(), 1);
            })
        // A fuller form replaces the listed short form in place.
        .Press("ID_1222")
        .SetText("ID_1187", "Петров / Petrov")
        .Screenshot("aus-movie-director")
        .Press("wxID_OK")
        // Editing the first line into the second one's name changes nothing.
        .Choose("ID_1092", 0)
        .Press("ID_1222")
        .SetText("ID_1187", "Петров / Petrov")
        .SetText("ID_1188", "")
        .Press("wxID_OK")
        .ExpectMessage(kListed, kIdOk)
        // A new name goes after the selection.
        .Choose("ID_1092", 0)
        .Press("ID_1221")
        .SetText("ID_1187", "Новиков")
        .SetText("ID_1188", "Иван")
        .Press("wxID_OK")
        .Do("the lines as placed",
            [](wxWindow& shown) {
                EXPECT_EQ(ListedLines(shown), (std::vector<std::string> {"Тарковский, Андрей", "Новиков, Иван",
                                                                        "Петров / Petrov"}));
                EXPECT_EQ(CKdAusMovieDialog::kDirectors.In(shown).GetSelection(), 1);
            })
        .Choose("ID_1092", 0)
        .Press("ID_1223")
        .ExpectMessage(kRemove, kIdNo)
        .Press("ID_1223")
        .ExpectMessage(kRemove, kIdYes)
        .Screenshot("aus-movie-placed")
        .SetText("ID_1023", "  Солярис (1972)  ")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    // Removal was asked for twice, but only the answer Yes counts: three lines become two and
    // "Тарковский, Андрей" goes. The title loses its outer spaces, and the brackets are written
    // again from the list.
    EXPECT_EQ(U(movie.GetText(true)), "Солярис (1972) [Новиков, Иван; Петров / Petrov]");
}

TEST(AusEditorsDialogTest, CancelledFilmEditorLeavesTheFilmAsItWas)
{
    CKdAusMovie movie;
    movie.SetText(W("Сталкер [Тарковский, Андрей]"));
    CKdAusMovieDialog dialog(movie, nullptr);
    DialogScript script;
    // Both inner editors are confirmed with OK, so the list and the title have really changed by
    // the time the outer dialog is cancelled.
    script.Press("ID_1221")
        .SetText("ID_1187", "Новиков")
        .Press("wxID_OK")
        .Press("ID_1222")
        .SetText("ID_1187", "Другой")
        .Press("wxID_OK")
        .SetText("ID_1023", "Другое")
        .Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    EXPECT_EQ(U(movie.GetText(true)), "Сталкер [Тарковский, Андрей]");

    CKdAusMovie empty;
    CKdAusMovieDialog emptyDialog(empty, nullptr);
    // With no director listed there is no line to edit or remove.
    EXPECT_FALSE(CKdAusMovieDialog::kChange.In(emptyDialog).IsEnabled());
    EXPECT_FALSE(CKdAusMovieDialog::kRemove.In(emptyDialog).IsEnabled());
    DialogScript store;
    store.Press("wxID_OK");
    EXPECT_EQ(store.Run(emptyDialog), wxID_OK);
    // OK accepts an empty film, and its text stays empty, without a pair of brackets.
    EXPECT_EQ(empty.GetText(true), "");
}

} // namespace
