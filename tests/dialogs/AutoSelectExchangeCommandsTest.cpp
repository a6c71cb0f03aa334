/*
 * Runs the import and export of the auto-select lists as a user would, with a script working the
 * dialog's controls and ChosenFile answering in place of the file dialog. A test sets the file,
 * queues the script's steps and then calls the command inside RunAround, so the answers are ready
 * before a window opens. Results are read from the caller's lines after an import and from the
 * written file after an export.
 */
#include "dialogs/AutoSelectExchangeCommands.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>

#include "core/AutoSelectExchangeFile.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdAutoSelectExchangeDialog.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

using kd::test::DialogScript;
using kd::test::W;
using kd::test::Ws;
using Action = AutoSelectExchangeCommands::FileAction;

const std::filesystem::path kFixtures = std::filesystem::path(KADRUM_FIXTURES_DIR) / "kdc";

// Answers the file dialog with the file and records what it was asked.
struct ChosenFile {
    std::optional<std::filesystem::path> file;
    std::vector<std::pair<Action, std::filesystem::path>> asked;

    // The lambda keeps a pointer to this object, so the ChosenFile must outlive the commands and
    // stay where it is. In return a test can change the file between calls, and the same commands
    // get the new answer.
    AutoSelectExchangeCommands::FileChooser Chooser()
    {
        return [this](wxWindow*, Action action, const std::filesystem::path& folder) {
            asked.emplace_back(action, folder);
            return file;
        };
    }
};

// One flag per list covers two states: a list on offer has its box enabled and ticked from the
// start, another has it disabled and unticked.
void ExpectBoxes(wxWindow& dialog, bool directors, bool movies, bool patterns)
{
    EXPECT_EQ(CKdAutoSelectExchangeDialog::kDirectors.In(dialog).IsEnabled(), directors);
    EXPECT_EQ(CKdAutoSelectExchangeDialog::kDirectors.In(dialog).GetValue(), directors);
    EXPECT_EQ(CKdAutoSelectExchangeDialog::kMovies.In(dialog).IsEnabled(), movies);
    EXPECT_EQ(CKdAutoSelectExchangeDialog::kMovies.In(dialog).GetValue(), movies);
    EXPECT_EQ(CKdAutoSelectExchangeDialog::kPatterns.In(dialog).IsEnabled(), patterns);
    EXPECT_EQ(CKdAutoSelectExchangeDialog::kPatterns.In(dialog).GetValue(), patterns);
}

TEST(AutoSelectExchangeCommandsTest, ImportMergesTheTickedListsFromTheCataloguesFolder)
{
    ChosenFile chosen {kFixtures / "lists.kdc", {}};
    const AutoSelectExchangeCommands commands(W("/программа/Catalogues/"), chosen.Chooser());
    AutoSelectLines lines;
    lines.directors = Ws({"Рязанов, Эльдар", "тарковский, андрей"});
    lines.patterns = Ws({"*спорт*"});

    DialogScript script;
    script
        .Do("the kinds of the file offered",
            [](wxWindow& shown) {
                EXPECT_EQ(static_cast<wxDialog&>(shown).GetTitle().utf8_string(), "Импорт");
                EXPECT_EQ(CKdAutoSelectExchangeDialog::kLabel.In(shown).GetLabel().utf8_string(),
                          "Импортировать из файла:");
                EXPECT_EQ(shown.FindWindow(wxID_HELP), nullptr);
                ExpectBoxes(shown, true, true, true);
            })
        .Screenshot("aus-exchange-import")
        .SetCheck("ID_1331", false)
        .Press("wxID_OK");
    bool added = false;
    script.RunAround([&] { added = commands.Import(nullptr, lines); });
    EXPECT_TRUE(added);
    ASSERT_EQ(chosen.asked.size(), 1u);
    EXPECT_EQ(chosen.asked[0].first, Action::Open);
    // Path comparison counts the trailing slash, so the folder has to arrive exactly as the
    // constructor got it.
    EXPECT_EQ(chosen.asked[0].second, std::filesystem::path("/программа/Catalogues/"));
    // The two directors already there keep their spelling, lower case included, and two more come
    // from the file. The merged list is sorted, with "&" before the comma after the same surname.
    EXPECT_EQ(lines.directors,
              Ws({"Данелия, Георгий", "Рязанов & Брагинский", "Рязанов, Эльдар", "тарковский, андрей"}));
    // The file offered movies, as the enabled box showed, but ID_1331 was unticked, so that list
    // stays as it was.
    EXPECT_TRUE(lines.movies.empty());
    EXPECT_EQ(lines.patterns, Ws({"*спорт*", "*футбол*", "НОВОСТИ"}));

    // A file that is not well formed changes nothing; nor does a cancel.
    const AutoSelectLines before = lines;
    chosen.file = kFixtures / "malformed.kdc";
    DialogScript refused;
    refused.ExpectMessage("Невозможно открыть файл!", kIdOk);
    refused.RunAround([&] { EXPECT_FALSE(commands.Import(nullptr, lines)); });
    EXPECT_EQ(refused.GetMessages()[0].style, kMbIconStop);
    // An empty optional is the cancelled file dialog. No script runs here, so the command has to
    // return without a window to answer.
    chosen.file.reset();
    EXPECT_FALSE(commands.Import(nullptr, lines));
    EXPECT_EQ(lines, before);
}

TEST(AutoSelectExchangeCommandsTest, ExportWritesTheTickedListsAndReportsWhyAFileIsNotWritten)
{
    const kd::test::TempFolder folder;
    ChosenFile chosen {folder.Path() / "out.kdc", {}};
    const AutoSelectExchangeCommands commands(W("/программа/Catalogues/"), chosen.Chooser());
    AutoSelectLines lines;
    lines.directors = Ws({"Тарковский, Андрей"});
    lines.patterns = Ws({"НОВОСТИ"});

    DialogScript script;
    script
        .Do("the lists that are not empty offered",
            [](wxWindow& shown) {
                EXPECT_EQ(static_cast<wxDialog&>(shown).GetTitle().utf8_string(), "Экспорт");
                EXPECT_EQ(CKdAutoSelectExchangeDialog::kLabel.In(shown).GetLabel().utf8_string(),
                          "Экспортировать в файл:");
                ExpectBoxes(shown, true, false, true);
            })
        .Screenshot("aus-exchange-export")
        .SetCheck("ID_1092", false)
        .Press("wxID_OK");
    script.RunAround([&] { commands.Export(nullptr, lines); });
    EXPECT_EQ(chosen.asked.at(0).first, Action::Save);
    // Unticking ID_1092 drops the directors, and there were no movies, which leaves the patterns
    // alone to be written.
    EXPECT_EQ(kd::test::ReadText(folder.Path() / "out.kdc"), AutoSelectExchangeFile::Text(lines, {false, false, true}));

    // The folder "missing" is not created, so the file cannot be opened for writing there.
    const std::filesystem::path unwritable = folder.Path() / "missing" / "out.kdc";
    chosen.file = unwritable;
    std::string reason;
    // Saving directly first yields the reason by itself; the message expected below carries the
    // same reason in brackets.
    ASSERT_FALSE(AutoSelectExchangeFile::Save(unwritable, lines, {true, true, true}, reason));
    DialogScript failed;
    EXPECT_EQ(kd::test::U(reason), "нет такого файла или папки") << "the system's reason in Russian";
    failed.Press("wxID_OK").ExpectMessage("Невозможно записать файл!\n(нет такого файла или папки)", kIdOk);
    failed.RunAround([&] { commands.Export(nullptr, lines); });
    EXPECT_EQ(failed.GetMessages().at(0).style, kMbIconStop);
}

} // namespace
