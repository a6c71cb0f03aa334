// The four print parameter dialogs driven as a user would: their layouts,
// refusals with the focus on the field named, and what "Применить" and
// "Отменить" leave in the run and the settings.

#include <filesystem>

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/spinctrl.h>

#include "core/ShowMessageBox.h"
#include "dialogs/CKdBannerCtrl.h"
#include "dialogs/DialogTexts.h"
#include "printing/PrintTexts.h"
#include "printing/windows/CKdAutoExportDialog.h"
#include "printing/windows/CKdAutoExportsDialog.h"
#include "printing/windows/CKdPrintDaysDialog.h"
#include "printing/windows/CKdPrintFilterDialog.h"
#include "printing/windows/CKdPrintTemplateDialog.h"
#include "printing/windows/CKdPrintTimeDialog.h"
#include "printing/windows/ExportWizards.h"
#include "tests/dialogs/PaneLoading.h"
#include "tests/printing/windows/PrintWindowsFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"
#include "tests/support/window/XrcLayoutCheck.h"

namespace {

using namespace printing_test;
using kd::test::DialogScript;
using kd::test::W;

// Only queues the step; the value is set when the script runs against the open dialog. The lambda
// keeps the bare pointer to the control's name, so callers must pass text that outlives the run,
// such as a literal.
void SetSpin(DialogScript& script, const char* control, int value)
{
    script.Do(std::string("set ") + control, [control, value](wxWindow& dialog) {
        XrcControl<wxSpinCtrl>(control).In(dialog).SetValue(value);
    });
}

// Queued like the other steps, so its place in the script matters: put after an expected message,
// it looks at the focus once the refusal has been answered.
void ExpectFocusOn(DialogScript& script, const char* control)
{
    script.Do(std::string("the focus is on ") + control, [control](wxWindow& dialog) {
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(wxXmlResource::GetXRCID(control))) << control;
    });
}

// Whether each line of the banner fits its width, the title in bold, with
// room for the text's margins.
bool BannerLinesFit(CKdBannerCtrl& banner)
{
    // Taken off the width as a whole: in a banner 300 pixels wide a line of 284 still fits and one
    // of 285 does not.
    constexpr int kMargins = 16;
    wxClientDC dc(&banner);
    for (int line = 0; line < banner.GetNumberOfLines(); ++line) {
        // Lines count from zero, so the bold title is the second one. The font has to be set
        // before measuring, because bold text is wider.
        dc.SetFont(line == 1 ? banner.GetFont().Bold() : banner.GetFont());
        if (dc.GetTextExtent(banner.GetLineText(line)).x + kMargins > banner.GetClientSize().x)
            return false;
    }
    return true;
}

TEST(PrintDialogsTest, EveryLayoutHasTheControlsItsWindowLooksUp)
{
    // The lookups of the dialogs and of the wizard pages are gathered in one list, so that a
    // single check compares them with the layout folder. A new print dialog has to be added here
    // to be covered.
    std::vector<XrcLayout> layouts {CKdPrintDaysDialog::LayoutLookups(),   CKdPrintTimeDialog::LayoutLookups(),
                                    CKdPrintFilterDialog::LayoutLookups(), CKdPrintTemplateDialog::LayoutLookups(),
                                    CKdAutoExportsDialog::LayoutLookups(), CKdAutoExportDialog::LayoutLookups()};
    for (XrcLayout& page : ExportWizards::LayoutLookups())
        layouts.push_back(std::move(page));
    kd::test::CheckXrcLayouts(KADRUM_SOURCE_DIR "/printing/windows/xrc", layouts);
}

TEST(PrintDialogsTest, DaysDialogRefusesABadDayAndTakesTheWeekChosen)
{
    PrintedDatabase database(2, 9, 4);
    std::unique_ptr<ExportParams> run = database.Run();
    // Differs from the stored choices seen below, 1 for the week and 2 for the range. With it the
    // dialog must open on the single day.
    run->DayChoice = -1;
    {
        // The inner block destroys this dialog before another one is opened on the same run.
        CKdPrintDaysDialog dialog(*run, nullptr);
        EXPECT_TRUE(CKdPrintDaysDialog::kOneDay.In(dialog).GetValue());
        EXPECT_TRUE(CKdPrintDaysDialog::kDay.In(dialog).IsEnabled());
        EXPECT_FALSE(CKdPrintDaysDialog::kWeek.In(dialog).IsEnabled());
        DialogScript script;
        // No month has a day 32, so OK must be refused. The dialog stays open after the message,
        // and the same script goes on to choose a week.
        script.Screenshot("print-days-dialog")
            .SetText("ID_1003", "32")
            .Press("wxID_OK")
            .ExpectMessage(print_texts::kBadDate, kIdOk);
        ExpectFocusOn(script, "ID_1003");
        script.SetCheck("ID_1201", true)
            .Do("only the week is enabled",
                [](wxWindow& shown) {
                    EXPECT_TRUE(CKdPrintDaysDialog::kWeek.In(shown).IsEnabled());
                    EXPECT_FALSE(CKdPrintDaysDialog::kDay.In(shown).IsEnabled());
                    EXPECT_FALSE(CKdPrintDaysDialog::kToDay.In(shown).IsEnabled());
                })
            .Choose("ID_1173", 1)
            .Press("wxID_OK");
        EXPECT_EQ(script.Run(dialog), wxID_OK);
    }
    EXPECT_EQ(run->DayChoice, 1);
    // Entry 1 of the week list is the second week, and both ends are included: Monday 18 to Sunday
    // 24 March.
    EXPECT_EQ(run->FirstDay, kd::test::DayOf(2024, 3, 18));
    EXPECT_EQ(run->LastDay, kd::test::DayOf(2024, 3, 24));

    // The range shows the run's days; a range without its month is refused.
    CKdPrintDaysDialog again(*run, nullptr);
    DialogScript script;
    // Setting wxNOT_FOUND clears the month, which leaves the range without a start for the check
    // to refuse.
    script.SetCheck("ID_1202", true)
        .Do("no from-month", [](wxWindow& shown) { CKdPrintDaysDialog::kFromMonth.In(shown).SetSelection(wxNOT_FOUND); })
        .Press("wxID_OK")
        .ExpectMessage(print_texts::kNoMonth, kIdOk)
        .Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(again), wxID_CANCEL);
    // The refused OK has already replaced the 1 with 2, and cancelling does not put it back. The
    // days remain those of the week taken before.
    EXPECT_EQ(run->DayChoice, 2) << "the choice is stored before the check";
    EXPECT_EQ(run->FirstDay, kd::test::DayOf(2024, 3, 18));
}

TEST(PrintDialogsTest, TimeDialogChecksThePartsSwitchedOnAndWritesTheirBounds)
{
    PrintedDatabase database(1, 1, 1);
    std::unique_ptr<ExportParams> run = database.Run();
    // The night is left as the run came, so once the parts are switched on, its fields are the
    // ones expected to be enabled.
    run->Morning = run->Day = run->Evening = false;
    CKdPrintTimeDialog dialog(*run, database.settings, nullptr);
    EXPECT_FALSE(XrcControl<wxCheckBox>("ID_1388").In(dialog).IsEnabled()) << "the whole day disables the parts";
    DialogScript script;
    script.SetCheck("ID_1201", true)
        .Do("only the night's fields are enabled",
            [](wxWindow& shown) {
                EXPECT_TRUE(XrcControl<wxSpinCtrl>("ID_1008").In(shown).IsEnabled());
                EXPECT_FALSE(XrcControl<wxSpinCtrl>("ID_1005").In(shown).IsEnabled());
                EXPECT_EQ(XrcControl<wxSpinCtrl>("ID_1008").In(shown).GetValue(), 23);
            });
    // The start becomes 2:00 and the finish 1:30, that is 120 and 90 minutes after midnight, so
    // the finish lies before the start and OK is refused with the focus on the finish hour.
    SetSpin(script, "ID_1008", 2);
    SetSpin(script, "ID_1012", 1);
    SetSpin(script, "ID_1037", 30);
    script.Screenshot("print-time-dialog").Press("wxID_OK").ExpectMessage(print_texts::kEndBeforeStart, kIdOk);
    ExpectFocusOn(script, "ID_1012");
    // Moving the finish to 5:00 puts it after the start, and the second OK goes through.
    SetSpin(script, "ID_1012", 5);
    SetSpin(script, "ID_1037", 0);
    script.Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    EXPECT_EQ(run->PartMode, 1);
    EXPECT_TRUE(run->Night);
    EXPECT_FALSE(run->Morning);
    // Bounds are stored as minutes from midnight: 2 * 60 = 120 and 5 * 60 = 300.
    EXPECT_EQ(database.settings.GetNumber("Settings\\General", "NightStart", 0), 120);
    EXPECT_EQ(database.settings.GetNumber("Settings\\General", "NightFinish", 0), 300);
    // The fallback is -1 because 0 would be a valid bound, midnight; getting -1 back shows that
    // nothing was written.
    EXPECT_EQ(database.settings.GetNumber("Settings\\General", "MorningStart", -1), -1) << "parts off keep theirs";
}

// Each test gets a fresh database and run. The dialog and StoredTitles work on the same settings,
// so a test can compare what the dialog shows with what it has saved.
class PrintFilterDialogTest : public ::testing::Test {
protected:
    // Names the new or changed filter.
    CKdPrintFilterDialog::FilterEditor Renaming(const char* title)
    {
        // Takes the place of the editor window: it sets the title and returns true, as if the user
        // had confirmed. The title pointer is kept, so the text must outlive the dialog.
        return [title](CKdFilter& filter, wxWindow*) {
            filter.SetTitle(W(title));
            return true;
        };
    }
    // Loads the list from the settings on every call instead of asking the dialog, so changes that
    // were not saved do not show up here.
    std::vector<std::string> StoredTitles() const
    {
        std::vector<std::string> titles;
        for (const CKdFilter& filter : CKdFilter::LoadListFromRegistry(database_.settings, CKdFilter::kExportSection))
            titles.push_back(kd::test::U(filter.GetTitle()));
        return titles;
    }

    PrintedDatabase database_ {2, 1, 4};
    // Built from database_, so it must stay declared after it; members are initialised in order of
    // declaration and destroyed in reverse.
    std::unique_ptr<ExportParams> run_ = database_.Run();
    HtmlFolders folders_ {kd::Utf8ToCp1251(KADRUM_SOURCE_DIR "/data/Design/Default/"),
                          kd::Utf8ToCp1251(KADRUM_SOURCE_DIR "/data/Design/Default/"), "", ""};
};

TEST_F(PrintFilterDialogTest, AddedFilterIsStoredAndTakenByTheRun)
{
    CKdPrintFilterDialog dialog(*run_, database_.settings, folders_, Renaming("Вечерние фильмы"), nullptr);
    EXPECT_TRUE(BannerLinesFit(kBannerControl.In(dialog))) << "the banner's second line shows whole";
    // No button has been pressed yet, so the five defaults must be there as soon as the dialog is
    // open.
    EXPECT_EQ(StoredTitles(), (std::vector<std::string> {"(все передачи)", "Отмеченные", "Рекомендации", "Анонсы",
                                                         "Художественные фильмы"}))
        << "an empty list gets the default filters";
    EXPECT_FALSE(CKdPrintFilterDialog::kChange.In(dialog).IsEnabled()) << "the filter of all programmes stays";
    DialogScript script;
    // Adding calls the editor passed to the constructor, so no second window appears. The
    // description loads on its own time, hence the wait before the screenshot.
    script.Press("ID_1040")
        .Do("the new filter is selected",
            [](wxWindow& shown) {
                EXPECT_EQ(CKdPrintFilterDialog::kList.In(shown).GetStringSelection().utf8_string(), "Вечерние фильмы");
                EXPECT_TRUE(CKdPrintFilterDialog::kRemove.In(shown).IsEnabled());
            })
        .WaitUntil("the description shows", kd::test::AfterDescriptionLoading<CKdPrintFilterDialog>())
        .Screenshot("print-filter-dialog")
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    // The filter taken comes first and the rest follow sorted by title, with the bracket ahead of
    // the letters. That is why the run's FilterIndex is 0.
    EXPECT_EQ(StoredTitles(), (std::vector<std::string> {"Вечерние фильмы", "(все передачи)", "Анонсы", "Отмеченные",
                                                         "Рекомендации", "Художественные фильмы"}));
    ASSERT_NE(run_->Filter, nullptr);
    EXPECT_EQ(run_->Filter->GetTitle(), W("Вечерние фильмы"));
    EXPECT_EQ(run_->FilterIndex, 0);
}

TEST_F(PrintFilterDialogTest, RemovingThenCancellingKeepsTheStoredFilters)
{
    // Storing two filters beforehand keeps the defaults out, so entry 1 is surely "Спорт".
    CKdFilter::SaveListToRegistry(database_.settings, CKdFilter::kExportSection,
                                  {CKdFilter(W("(все передачи)")), CKdFilter(W("Спорт"))});
    CKdPrintFilterDialog dialog(*run_, database_.settings, folders_, Renaming("Бокс"), nullptr);
    DialogScript script;
    script.Choose("ID_1042", 1)
        .Press("ID_7")
        .ExpectMessage(dialog_texts::kDeleteFilter, kIdYes)
        .Do("the line before is selected",
            [](wxWindow& shown) { EXPECT_EQ(CKdPrintFilterDialog::kList.In(shown).GetCount(), 1u); })
        .Press("wxID_CANCEL");
    // The removal was confirmed and the list had shrunk to one line, but only in the dialog: after
    // cancelling, the settings still hold both filters and the run has none.
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    EXPECT_EQ(StoredTitles(), (std::vector<std::string> {"(все передачи)", "Спорт"}));
    EXPECT_EQ(run_->Filter, nullptr);
}

TEST(PrintDialogsTest, TemplateDialogGivesTheRunTheChosenTemplate)
{
    PrintedDatabase database(1, 1, 1);
    kd::test::TempFolder folder;
    // Only the default template is copied, so with the one written below the list holds exactly
    // two, whatever else is shipped.
    for (const char* name : {"default.kdp", "default.xsl"})
        std::filesystem::copy_file(std::filesystem::path(KADRUM_SOURCE_DIR) / "data/Print" / name, folder.Path() / name);
    WritePrintTemplate(folder.Path(), "brief",
                       "<Print><Title>Афиша</Title><Modes><Mode Id=\"7\">Кратко</Mode></Modes></Print>");
    std::unique_ptr<ExportParams> run = database.Run();
    // Sorted by title, "Афиша" has index 0 and the default template index 1. The dialog must open
    // on the latter with its third page format selected.
    run->TemplateIndex = 1;
    run->LayoutIndex = 2;
    CKdPrintTemplateDialog dialog(*run, kd::Utf8ToCp1251(folder.Path().string() + "/"), nullptr);
    EXPECT_EQ(CKdPrintTemplateDialog::kList.In(dialog).GetString(0).utf8_string(), "Афиша") << "sorted by title";
    EXPECT_EQ(CKdPrintTemplateDialog::kLayouts.In(dialog).GetSelection(), 2);
    EXPECT_EQ(CKdPrintTemplateDialog::kGrouping.In(dialog).GetString(0).utf8_string(), "По времени");
    DialogScript script;
    // Choosing the other template refills the dependent choosers, so the grouping is picked after
    // it. Entry 0 there is "По времени", which ends up as GroupByTime.
    script.Screenshot("print-template-dialog")
        .Choose("ID_1205", 0)
        .Do("a template without page formats disables their chooser",
            [](wxWindow& shown) {
                EXPECT_FALSE(CKdPrintTemplateDialog::kLayouts.In(shown).IsEnabled());
                EXPECT_EQ(CKdPrintTemplateDialog::kModes.In(shown).GetStringSelection().utf8_string(), "Кратко");
            })
        .Choose("ID_1296", 0)
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    ASSERT_NE(run->Template, nullptr);
    EXPECT_EQ(run->Template->GetTitle(), W("Афиша"));
    EXPECT_EQ(run->TemplateIndex, 0);
    // The code is the Id attribute from the template's XML, not the position in the list, which
    // would be 0.
    EXPECT_EQ(run->ModeCode, 7);
    // The template has no page formats, so the earlier 2 must not survive; -1 stands for none.
    EXPECT_EQ(run->LayoutIndex, -1);
    EXPECT_TRUE(run->GroupByTime);
}

TEST(PrintDialogsTest, TemplateDialogRefusesWithoutTemplates)
{
    PrintedDatabase database(1, 1, 1);
    kd::test::TempFolder empty;
    std::unique_ptr<ExportParams> run = database.Run();
    // The folder is empty, so OK has nothing to hand over and is refused. After cancelling, the
    // run must still have the template it came with.
    CKdPrintTemplateDialog dialog(*run, kd::Utf8ToCp1251(empty.Path().string() + "/"), nullptr);
    DialogScript script;
    script.Press("wxID_OK").ExpectMessage(print_texts::kNoTemplate, kIdOk).Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    ASSERT_NE(run->Template, nullptr) << "the run keeps its template";
}

} // namespace
