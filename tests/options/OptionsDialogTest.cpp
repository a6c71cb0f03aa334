// The options dialog as the user meets it: its ten pages in their tree, the
// refusal of a zero download interval with the focus on the field, what OK
// writes and that pages never shown write nothing; the stored values shown
// on every page and written back; a screenshot of every page.

#include "options/CKdOptionsSheet.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/ShowMessageBox.h"
#include "loading/ProxyPassword.h"
#include "options/CKdColorButton.h"
#include "options/OptionsTexts.h"
#include "platform/protect/SecretProtector.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

using kd::test::DialogScript;
using kd::test::W;

// The sections are spelled out here instead of being taken from the program, so a renamed key that
// would lose users' settings fails the tests.
constexpr std::string_view kGeneral = "Settings\\General";
constexpr std::string_view kConnections = "Settings\\Connections";

// The pages in the order the sheet adds them.
enum Page { General, Bases, Network, Proxy, Scheduler, Events, Sounds, Screen, Grid, Colours };

class OptionsDialogTest : public ::testing::Test {
protected:
    OptionsDialogTest()
    {
        // The screen page lists designs by Title but stores the file name: Тёмный is shown for
        // dark.kdz. Two designs are needed to tell a stored choice from the default one.
        temp_.Write("Design/default.kdz", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Design><Title>Стандартный"
                                          "</Title><Directory>Default</Directory></Design>");
        temp_.Write("Design/dark.kdz", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Design><Title>Тёмный"
                                       "</Title><Directory>Dark</Directory></Design>");
        services_.kernel = &kernel_;
        services_.base = &base_;
        // Counts the calls, so a test can show that saving unchanged options does not mark the
        // document as modified.
        services_.markDocumentModified = [this] { ++documentMarked_; };
        services_.soundsFolder = W((temp_.Path() / "Sounds").string() + "/");
        services_.databasesFolder = W((temp_.Path() / "Databases").string() + "/");
        services_.designFolder = W((temp_.Path() / "Design").string() + "/");
        services_.program = temp_.Path() / "My Programs" / "kadrum";
        // Reads chosenColour_ when the colour is asked for, so a test may set it after
        // construction; while it is empty, the chooser returns no colour.
        services_.chooseColour = [this](wxWindow&, std::uint32_t) { return chosenColour_; };
        services_.chooseFile = [](wxWindow&, const FileChoice&) { return std::optional<std::string>(); };
    }

    std::vector<std::string> Values(std::string_view section) const
    {
        // Sorted, so that the expected lists do not depend on the order in which the store
        // enumerates its names.
        std::vector<std::string> names = store_.EnumerateValues(section);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Shows the page as a click on its tree item does.
    static void ShowPage(CKdOptionsSheet& sheet, Page page)
    {
        // The tree order differs from the order of adding: Screen is 7 in the enum but third in
        // the tree. The index therefore has to come from FindPage. SetSelection also sends the
        // page-changing events, which ChangeSelection would not.
        wxTreebook& book = CKdTreePropertySheet::kBook.In(sheet);
        book.SetSelection(static_cast<std::size_t>(book.FindPage(&sheet.GetPage(page))));
    }

    // The order matters: protector_ takes its key path from temp_, and services_ is given store_,
    // protector_ and sounds_, so each has to be declared after what it uses.
    kd::test::TempFolder temp_;
    kd::MemorySettingsStore store_;
    const kd::SecretProtector protector_ {temp_.Path() / "secret.key"};
    kd::test::RecordingSoundPlayer sounds_;
    CKdKernel kernel_;
    CKdBase base_;
    int documentMarked_ = 0;
    std::optional<std::uint32_t> chosenColour_;
    OptionsServices services_ {store_, protector_, sounds_};
};

TEST_F(OptionsDialogTest, AZeroIntervalIsRefusedWithTheFocusOnItAndOkWritesOnlyTheShownPages)
{
    // Points the autostart entry into the temporary folder, so that pressing OK leaves the real
    // session's entries alone.
    services_.autostart = AutostartEntry(temp_.Path() / "autostart" / "kadrum.desktop");
    CKdOptionsSheet sheet(nullptr, services_);
    wxTreebook& book = CKdTreePropertySheet::kBook.In(sheet);
    DialogScript script;
    script
        .Do("the pages stand in their tree",
            [&](wxWindow& shown) {
                EXPECT_EQ(static_cast<wxDialog&>(shown).GetTitle().utf8_string(), "Опции");
                const char* labels[] = {"Общие", "Базы", "Экран", "Сеть", "Прокси-сервер", "Планировщик",
                                        "События", "Звуки", "Список передач", "Цвета"};
                // Each number is the tree index of the parent page: Базы and Экран hang under 0,
                // Прокси-сервер and Планировщик under 3, Звуки under 6 and Цвета under 8.
                // wxNOT_FOUND marks a top-level page.
                const int parents[] = {wxNOT_FOUND, 0, 0, wxNOT_FOUND, 3, 3, wxNOT_FOUND, 6, wxNOT_FOUND, 8};
                // Asserted, since the loop below reads ten pages by index.
                ASSERT_EQ(book.GetPageCount(), 10u);
                for (std::size_t i = 0; i < 10; ++i) {
                    EXPECT_EQ(book.GetPageText(i).utf8_string(), labels[i]);
                    EXPECT_EQ(book.GetPageParent(i), parents[i]) << i;
                }
                EXPECT_EQ(sheet.GetActivePage()->GetPageId(), 107);
            })
        .Do("open the network page", [&](wxWindow&) { ShowPage(sheet, Network); })
        .SetText("ID_1077", "0")
        .Do("open the scheduler page", [&](wxWindow&) { ShowPage(sheet, Scheduler); })
        .SetCheck("ID_1417", true)
        .SetCheck("ID_1418", true)
        .SetText("ID_1422", "22")
        .SetText("ID_1430", "0")
        .SetText("ID_1426", "24")
        .SetText("ID_1434", "0")
        .Press("ID_12321")
        .ExpectMessage(options_texts::kNeedPositiveMinutes, kIdOk)
        .Do("the network page is back with the focus on the interval; the pages after it are not written",
            [&](wxWindow&) {
                // The scheduler page was active when the button was pressed, so the refusal itself
                // must have brought the network page back.
                EXPECT_EQ(sheet.GetActivePage(), &sheet.GetPage(Network));
                EXPECT_EQ(wxWindow::FindFocus(), sheet.GetPage(Network).FindWindow("ID_1077"));
                // Pages are written in the order they were added. The general page precedes the
                // refusing one and is already stored; the network page stores nothing of its own,
                // and the scheduler page after it is not reached.
                EXPECT_FALSE(store_.HasValue(kConnections, "DurationPrograms"));
                EXPECT_FALSE(store_.HasValue(kConnections, "TimeRanges"));
                // The page before it was.
                EXPECT_TRUE(store_.HasValue(kGeneral, "AutoStartApp"));
            })
        .SetText("ID_1077", "30")
        .Press("wxID_OK");
    ASSERT_EQ(script.Run(sheet), wxID_OK);

    EXPECT_EQ(store_.GetNumber(kConnections, "DurationPrograms", 0), 30);
    EXPECT_EQ(store_.GetNumber(kConnections, "TimeRanges", 0), 1);
    EXPECT_EQ(store_.GetNumber(kConnections, "TimeRange1", 0), 1);
    // The bounds are minutes from midnight: 22 * 60 + 0 = 1320 for the start and 24 * 60 + 0 =
    // 1440 for the finish. Midnight at the end of the day stays 1440 and does not wrap to 0.
    EXPECT_EQ(store_.GetNumber(kConnections, "TimeRange1Start", 0), 1320);
    EXPECT_EQ(store_.GetNumber(kConnections, "TimeRange1Finish", 0), 1440);
    // The general, network and scheduler pages were shown; no other page
    // wrote a value.
    EXPECT_EQ(Values(kGeneral), (std::vector<std::string> {"AutoStartApp", "HideOnExit", "HideOnStart",
                                                            "MaximizeOnStart", "ShowStartup"}));
    // Ranges 2 to 4 store only their switch; a start and a finish are written just for the range
    // that is on.
    EXPECT_EQ(Values(kConnections),
              (std::vector<std::string> {"AutoLoadImages", "AutoStartThreads", "DayRanges", "DurationExperts",
                                         "DurationPrograms", "DurationTryAgain", "FastLoadMode", "MaxConnections",
                                         "TimeRange1", "TimeRange1Finish", "TimeRange1Start", "TimeRange2",
                                         "TimeRange3", "TimeRange4", "TimeRanges"}));
    // The screen, grid and colours pages were never opened, so the Views sections must not even
    // exist.
    EXPECT_TRUE(store_.EnumerateSections("Views").empty());
    EXPECT_EQ(documentMarked_, 0);
    // Starting with the session is on by default.
    EXPECT_TRUE(std::filesystem::exists(temp_.Path() / "autostart" / "kadrum.desktop"));
}

// Opens each of the ten pages, so OK writes all of them; a value that changes without being edited
// would show up in the checks at the end.
TEST_F(OptionsDialogTest, EveryPageShowsTheStoredValuesAndWritesThemBack)
{
    services_.autostart = AutostartEntry(temp_.Path() / "autostart" / "kadrum.desktop");
    // The entry exists while AutoStartApp is 0, so pressing OK has to remove the file.
    temp_.Write("autostart/kadrum.desktop", "[Desktop Entry]\n");
    store_.SetNumber(kGeneral, "AutoStartApp", 0);
    store_.SetNumber(kConnections, "MaxConnections", 7);
    store_.SetNumber(kConnections, "ProxyEnable", 1);
    store_.SetString(kConnections, "ProxyServer", "proxy.local");
    store_.SetNumber(kConnections, "ProxyPort", 3128);
    store_.SetNumber(kConnections, "ProxyAuthenticate", 1);
    store_.SetString(kConnections, "ProxyUser", "ann");
    // A password an earlier version kept in the clear.
    store_.SetString(kConnections, "ProxyPass", "open sesame");
    // The lowest bit and bit 6 are set, 64 + 1 = 65, so losing either end of the mask on the way
    // through the page would be noticed.
    store_.SetNumber(kConnections, "DayRanges", 0b1000001);
    // The case differs from the file dark.kdz on purpose: the design must still be found, and the
    // file's own spelling is what gets written back.
    store_.SetString("Views\\General", "Template", "DARK.kdz");
    // An empty path that is stored differs from a missing one: this field stays empty, while the
    // programs sound, with nothing stored, shows its default file.
    store_.SetString(kGeneral, "AlertAdvicesSound", "");
    base_.SetArchiveSize(6);
    kernel_.SetCommonDbFileName("");
    chosenColour_ = 0x123456;

    CKdOptionsSheet sheet(nullptr, services_);
    // The name must belong to a text control on that page, because neither the lookup nor the cast
    // is checked.
    const auto text = [&sheet](Page page, const char* name) {
        return static_cast<wxTextCtrl*>(sheet.GetPage(page).FindWindow(name))->GetValue().utf8_string();
    };
    const std::pair<Page, const char*> pages[] = {
        {General, "options-general"}, {Bases, "options-bases"},   {Network, "options-network"},
        {Proxy, "options-proxy"},     {Scheduler, "options-scheduler"}, {Events, "options-events"},
        {Sounds, "options-sounds"},   {Screen, "options-screen"}, {Grid, "options-grid"},
        {Colours, "options-colours"},
    };
    DialogScript script;
    for (const auto& [page, name] : pages) {
        // A structured binding cannot be captured by a lambda in C++17, hence the copy. It is
        // captured by value because the step runs after the loop has ended.
        const Page shown = page;
        script.Do(std::string("open ") + name, [&sheet, shown](wxWindow&) { ShowPage(sheet, shown); })
            .Screenshot(name);
    }
    script
        .Do("the pages show what is stored",
            [&](wxWindow&) {
                EXPECT_EQ(text(Bases, "ID_1097"), "6");
                // The kernel's name is empty, so the page offers a default path in the databases
                // folder. It is only shown: the kernel's name must still be empty after OK.
                EXPECT_EQ(text(Bases, "ID_1139"), (temp_.Path() / "Databases" / "CommonDb.kdm").string());
                EXPECT_EQ(text(Network, "ID_1071"), "7");
                EXPECT_EQ(static_cast<wxChoice*>(sheet.GetPage(Network).FindWindow("ID_1358"))
                              ->GetStringSelection()
                              .utf8_string(),
                          "трафик");
                EXPECT_EQ(text(Proxy, "ID_1034"), "open sesame");
                EXPECT_EQ(text(Scheduler, "ID_1426"), "24");
                // No time ranges are stored, so the fields are disabled, although they still show
                // a default such as 24 for the finish.
                EXPECT_FALSE(sheet.GetPage(Scheduler).FindWindow("ID_1422")->IsEnabled());
                EXPECT_EQ(static_cast<wxChoice*>(sheet.GetPage(Screen).FindWindow("ID_1205"))
                              ->GetStringSelection()
                              .utf8_string(),
                          "Тёмный");
                EXPECT_EQ(text(Sounds, "ID_1065"), (temp_.Path() / "Sounds" / "new_programs.wav").string());
                EXPECT_EQ(text(Sounds, "ID_1072"), "");
            })
        .Do("open the sounds page", [&](wxWindow&) { ShowPage(sheet, Sounds); })
        .Press("ID_1119")
        .Do("open the colours page", [&](wxWindow&) { ShowPage(sheet, Colours); })
        .Press("ID_1345")
        .Do("the sample shows the chosen text colour",
            [&](wxWindow&) {
                auto* sample = static_cast<CKdColorButton*>(sheet.GetPage(Colours).FindWindow("ID_1352"));
                // Only the text colour was chosen; the body colour has to keep its value, and both
                // are stored after OK.
                EXPECT_EQ(sample->GetTextColor(), 0x123456u);
                EXPECT_EQ(sample->GetBodyColor(), 0xFFFF80u);
            })
        .Screenshot("options-colours-chosen")
        .Press("wxID_OK");
    ASSERT_EQ(script.Run(sheet), wxID_OK);

    // "Тест" of an empty path sounds the event's own file.
    EXPECT_EQ(sounds_.played, (std::vector<std::string> {(temp_.Path() / "Sounds" / "new_advices.wav").string()}));
    const std::string stored = store_.GetString(kConnections, "ProxyPass", "");
    // The password was in plain text when the sheet opened; saving must turn it into the protected
    // form, and reading it back must give the same text.
    EXPECT_TRUE(ProxyPassword::IsProtectedForm(stored)) << stored;
    EXPECT_EQ(ProxyPassword::Read(store_, protector_), "open sesame");
    EXPECT_EQ(store_.GetNumber(kConnections, "ProxyPort", 0), 3128);
    EXPECT_EQ(store_.GetNumber(kConnections, "DayRanges", 0), 0b1000001);
    // The fallback of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(store_.GetNumber(kConnections, "TimeRanges", -1), 0);
    EXPECT_FALSE(store_.HasValue(kConnections, "TimeRange1Start"));
    EXPECT_EQ(store_.GetString("Views\\General", "Template", ""), "dark.kdz");
    EXPECT_EQ(store_.GetUnsigned("Views\\DataGrid", "ColorNowText", 0), 0x123456u);
    EXPECT_EQ(store_.GetUnsigned("Views\\DataGrid", "ColorNowBody", 0), 0xFFFF80u);
    // A sound with nothing stored was shown with its default file, and OK stores that full path.
    EXPECT_EQ(store_.GetString(kGeneral, "AlertProgramsSound", ""),
              W((temp_.Path() / "Sounds" / "new_programs.wav").string()));
    // The fallback "?" would come back if the value were missing, so an empty result proves that
    // the empty path itself was kept.
    EXPECT_EQ(store_.GetString(kGeneral, "AlertAdvicesSound", "?"), "");
    // Unchanged clean-up, the default path of the common database not taken.
    EXPECT_EQ(base_.GetArchiveSize(), 6);
    // The bases page was shown and written, but its archive size is still 6, so the document must
    // not be marked.
    EXPECT_EQ(documentMarked_, 0);
    EXPECT_EQ(kernel_.GetCommonDbFileName(), "");
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "autostart" / "kadrum.desktop"));
    EXPECT_EQ(store_.GetNumber(kConnections, "MaxConnections", 0), 7);
}

} // namespace
