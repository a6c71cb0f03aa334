// The rules of the print, export and cover wizards' pages and of the
// scheduled-export planner and editor: the progress steps, the export
// templates with the JTV line and their modes, the outputs written whole or
// not at all, the cover's films and templates, and the editor's checks with
// the mode kept by its id.

#include <filesystem>

#include <gtest/gtest.h>

#include "dialogs/DialogTexts.h"
#include "platform/settings/MemorySettingsStore.h"
#include "printing/AutoExportEditor.h"
#include "printing/AutoExportPlanner.h"
#include "printing/CKdAutoExport.h"
#include "printing/CoverFilmList.h"
#include "printing/CoverParams.h"
#include "printing/CoverTemplateChoice.h"
#include "printing/ExportOutput.h"
#include "printing/ExportOutputPaths.h"
#include "printing/ExportParams.h"
#include "printing/ExportTemplateChoice.h"
#include "printing/PrintTexts.h"
#include "printing/ProgressThrottle.h"
#include "tests/encyclopedia/TinyCatalogue.h"
#include "tests/printing/ExportFixture.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace printing_test;
using enc_test::TinyCatalogue;
using kd::test::TempFolder;
using kd::test::U;
namespace tiny = enc_test::tiny;

// The classes behind the wizard pages are driven here without any window: a test selects lines,
// applies the choice, and looks at the parameters, files or entries that result. Template choices
// read a temporary folder, and Apply either hands the chosen template and mode to the parameters
// or returns a refusal with a text and a number. The output tests take such parameters and write
// real files. The scheduled-export tests go from the planner, which supplies templates and
// filters, to an editor that fills an entry from its fields. An empty result from Apply means
// success, which is why the tests assert it false.
std::string Cp(const std::filesystem::path& path) { return kd::Utf8ToCp1251(path.string()); }

// A folder with the shipped export templates and, when asked, one whose
// modes are not in the order of their titles and one that cannot load.
struct TemplatesFolder {
    // Copies each description together with its style sheet. The broken description is written in
    // both cases, so every choice made from this folder also has to pass over a file that fails to
    // load.
    explicit TemplatesFolder(bool shipped = true)
    {
        if (shipped)
            for (const char* name : {"html", "text", "csv"})
                for (const char* extension : {".kdx", ".xsl"}) {
                    const std::string file = std::string(name) + extension;
                    std::filesystem::copy_file(std::string(KADRUM_SOURCE_DIR) + "/data/Export/" + file,
                                               folder.Path() / file);
                }
        folder.Write("broken.kdx", "not xml");
    }
    void AddUnorderedModes()
    {
        folder.Write("zebra.kdx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Export><Title>Зебра</Title>"
                                  "<FileExt>zeb</FileExt><Modes><Mode Id=\"7\">Ясно</Mode><Mode Id=\"3\">Акварель</Mode>"
                                  "</Modes></Export>");
    }
    // Ends in a slash because callers append file names directly, and the result has to equal the
    // style sheet paths the templates report.
    std::string Path() const { return Cp(folder.Path()) + "/"; }
    TempFolder folder;
};

// Joins the lines in the order shown, so one comparison checks content and sorting together.
std::string Lines(const ExportTemplateChoice& choice)
{
    std::string lines;
    for (std::size_t i = 0; i < choice.Size(); ++i)
        lines += U(choice.LineText(i)) + ";";
    return lines;
}

TEST(ProgressThrottleTest, TheBarMovesOnlyIntoANewStepOfFifty)
{
    ProgressThrottle throttle;
    std::vector<int> moved;
    // 0, 20 and 49 lie in the step where the bar starts, so nothing is returned. 50 opens the next
    // step, 99 is still in it, and 100 and 1000 each open another.
    for (const int value : {0, 20, 49, 50, 99, 100, 1000})
        if (const auto to = throttle.Take(value))
            moved.push_back(*to);
    EXPECT_EQ(moved, (std::vector<int> {50, 100, 1000}));
    throttle.Reset();
    // After a reset the first value beyond the starting step counts again. It comes back as it is,
    // 60 and not 50.
    EXPECT_EQ(throttle.Take(60), 60);
}

TEST(ExportTemplateChoiceTest, TemplatesAndTheJtvLineSortedWithTheirModes)
{
    {
        // Holds only the broken description, which is left out without an error.
        TemplatesFolder empty(false);
        ExportTemplateChoice choice = ExportTemplateChoice::FromFolder(empty.Path());
        EXPECT_EQ(Lines(choice), "JTV - Формат для поддержки тв-тюнеров;") << "the JTV line is always there";
    }
    TemplatesFolder templates;
    templates.AddUnorderedModes();
    ExportTemplateChoice choice = ExportTemplateChoice::FromFolder(templates.Path());
    // The prefix is the file extension in capitals, and JTV is sorted in among the templates. The
    // later tests use these positions: 1 is HTM and 4 is ZEB when it has been added.
    EXPECT_EQ(Lines(choice), "CSV - Таблица телепередач;HTM - Программа телепередач;"
                             "JTV - Формат для поддержки тв-тюнеров;TXT - Программа телепередач;ZEB - Зебра;");
    // Asked for and not written as a number, because the line moves with the templates around it;
    // here it is 3.
    const int jtv = choice.JtvLine();
    choice.Select(jtv, 5);
    EXPECT_TRUE(choice.IsJtvSelected());
    ASSERT_EQ(choice.GetModes().size(), 2u);
    EXPECT_EQ(choice.GetModeSelection(), 0) << "a wanted line beyond the modes gives the first";
    choice.Select(4, 1);
    EXPECT_EQ(U(choice.GetModes()[1].title), "Ясно");
    EXPECT_EQ(choice.GetModeId(), 7);
    EXPECT_EQ(choice.FindStyleSheet(kd::ToUpper(choice.TemplateAt(4)->GetXslPath())), 4);
    EXPECT_EQ(choice.FindStyleSheet(templates.Path() + "gone.xsl"), jtv);
}

TEST(ExportTemplateChoiceTest, TakingTheChoiceMovesTheTemplateIntoTheRunAndJtvLeavesNone)
{
    TemplatesFolder templates;
    ExportParams params;
    {
        ExportTemplateChoice none = ExportTemplateChoice::FromFolder(templates.Path());
        // Line -1 selects nothing, and Apply then refuses with the text to show and a number
        // beside it.
        none.Select(-1, -1);
        EXPECT_EQ(none.Apply(params), (PrintChoiceRefusal {print_texts::kNoTemplate, 1205}));
    }
    ExportTemplateChoice first = ExportTemplateChoice::FromFolder(templates.Path());
    first.Select(1, 1);
    ASSERT_FALSE(first.Apply(params));
    ASSERT_NE(params.Template, nullptr);
    EXPECT_EQ(U(params.Template->GetTitle()), "Программа телепередач");
    EXPECT_EQ(params.TemplateIndex, 1);
    EXPECT_EQ(params.ModeIndex, 1);
    EXPECT_EQ(params.ModeCode, 2);

    // Back on the page, JTV this time: the earlier template goes.
    ExportTemplateChoice again = ExportTemplateChoice::FromFolder(templates.Path());
    // A new choice is read from the folder because Apply moved the template out of the first one.
    // For JTV the name is stored in place of a template, and the second mode has the code 1.
    again.Select(again.JtvLine(), 1);
    ASSERT_FALSE(again.Apply(params));
    EXPECT_EQ(params.Template, nullptr);
    EXPECT_EQ(U(params.TemplateName), print_texts::kJtvTemplate);
    EXPECT_EQ(params.ModeIndex, 1);
    EXPECT_EQ(params.ModeCode, 1);
}

TEST(ExportOutputTest, AFailedExportSaysWhyAndKeepsTheEarlierFile)
{
    // Set before the fixture is made, since the fixture's days depend on the zone.
    const kd::test::ScopedZone zone("Europe/Moscow");
    ExportFixture fixture;
    TempFolder out;
    const std::filesystem::path file = out.Path() / "week.txt";
    // Known content, so that a failed export which touched the file would show below.
    kd::test::WriteFile(file, "earlier");
    ExportParams params = fixture.Params(fixture.monday, fixture.tuesday);
    params.OutputPath = Cp(file);
    std::vector<std::string> problems;
    // Without a template the export fails and adds the first problem; the list is only appended
    // to, so the next failure lands at index 1.
    EXPECT_FALSE(ExportOutput::WriteExport(params, nullptr, problems)) << "no template";

    TempFolder sheets;
    sheets.Write("bad.kdx", "<Export><Title>t</Title><FileExt>txt</FileExt></Export>");
    // A valid sheet that matches the root and writes nothing. It compiles and runs, so the failure
    // can only come from the empty result.
    sheets.Write("bad.xsl", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                            "<xsl:template match=\"/\"/></xsl:stylesheet>");
    auto empty = std::make_unique<CKdExportTemplate>();
    ASSERT_TRUE(empty->LoadDescription(Cp(sheets.Path() / "bad.kdx")));
    params.Template = std::move(empty);
    EXPECT_FALSE(ExportOutput::WriteExport(params, nullptr, problems)) << "an empty output";
    EXPECT_EQ(kd::test::ReadText(file), "earlier");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(U(problems[1]).find("не дал текста"), std::string::npos) << U(problems[1]);

    auto text = std::make_unique<CKdExportTemplate>();
    ASSERT_TRUE(text->LoadDescription(ShippedTemplate("Export/text.kdx")));
    params.Template = std::move(text);
    // Cleared so that the check for an empty list below speaks of this run only.
    problems.clear();
    ASSERT_TRUE(ExportOutput::WriteExport(params, nullptr, problems));
    EXPECT_NE(U(kd::test::ReadText(file)).find("Новости"), std::string::npos);
    EXPECT_TRUE(problems.empty());

    // Into a folder not made yet; over a folder, which stays.
    params.OutputPath = Cp(out.Path() / "new" / "week.txt");
    // The missing folder is made on the way. The template is still in the parameters from the run
    // before, so one set of parameters can be written several times.
    ASSERT_TRUE(ExportOutput::WriteExport(params, nullptr, problems));
    EXPECT_NE(U(kd::test::ReadText(out.Path() / "new" / "week.txt")).find("Новости"), std::string::npos);
    // The path now names the folder made a moment ago. An export must not replace a folder, and
    // the message says what stood in the way.
    params.OutputPath = Cp(out.Path() / "new");
    EXPECT_FALSE(ExportOutput::WriteExport(params, nullptr, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(U(problems[0]), "Ошибка: Файл " + (out.Path() / "new").string() + " не записан (это папка).");
    // Nothing but what was written: no temporary file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()), {}), 2);
    // Beside week.txt the outer folder holds only the folder new, and that one holds its own
    // week.txt alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path() / "new"), {}), 1);
}

TEST(ExportOutputTest, AnOutputWithTheRulesOfItsWholeTextIsCleanedAsAWhole)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    ExportFixture fixture;
    TempFolder folder;
    // The meta line without its line feed, escaped for the sheet.
    const std::string meta = "&lt;META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-16\"&gt;";
    // Guards the test's own data: dropping the four characters of the escaped bracket at each end,
    // 8 in all, and adding real brackets and a line feed must give the constant the clean-up looks
    // for. If the constant changes, this fails first.
    ASSERT_EQ("<" + meta.substr(4, meta.size() - 8) + ">\n", CKdTemplate::kUtf16Meta);
    // Text output as it stands: a bare declaration, the UTF-16 meta line
    // (put together by a line end) and line ends to mend.
    folder.Write("raw.kdx", "<Export><Title>t</Title><FileExt>txt</FileExt></Export>");
    // With the text method the escaped brackets come out as real ones. The meta line ends in a
    // carriage return and a line feed here, so it matches the constant only once the carriage
    // return has gone.
    folder.Write("raw.xsl", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                            "<xsl:output method=\"text\"/><xsl:template match=\"/\">"
                            "<xsl:text>&lt;?xml version=\"1.0\"?&gt;&#13;&#10;a&#13;&#13;&#10;" +
                                meta + "&#13;&#10;b</xsl:text>"
                            "</xsl:template></xsl:stylesheet>");
    ExportParams params = fixture.Params(fixture.monday, fixture.tuesday);
    params.OutputPath = Cp(folder.Path() / "out.txt");
    auto raw = std::make_unique<CKdExportTemplate>();
    ASSERT_TRUE(raw->LoadDescription(Cp(folder.Path() / "raw.kdx")));
    params.Template = std::move(raw);
    std::vector<std::string> problems;
    ASSERT_TRUE(ExportOutput::WriteExport(params, nullptr, problems)) << (problems.empty() ? "" : U(problems[0]));
    // Without carriage returns the text is the declaration, a, the meta line and b on four lines.
    // The meta line goes with its line feed, which leaves a and b, and the declaration gains its
    // encoding.
    EXPECT_EQ(kd::test::ReadText(folder.Path() / "out.txt"),
              "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\na\nb");
}

TEST(ExportOutputPathsTest, TheOutputsStartInTheExportFolderNamedByTemplateAndDaysThenWhereTheLastWent)
{
    ExportFixture fixture;
    ExportParams params = fixture.Params(fixture.monday, fixture.tuesday);
    CKdExportTemplate html;
    ASSERT_TRUE(html.LoadDescription(ShippedTemplate("Export/html.kdx")));
    kd::MemorySettingsStore settings;
    // Only a text to build names from; nothing in this test is written to that folder.
    const std::string exportFolder = Cp("/home/user/.local/share/Kadrum/Export/");

    // The name is the template's title, the first and last day joined by a hyphen, and the
    // template's extension.
    EXPECT_EQ(U(ExportOutputPaths::StartFile(settings, exportFolder, html, params)),
              "/home/user/.local/share/Kadrum/Export/Программа телепередач 11.03.2024-12.03.2024.htm");
    EXPECT_EQ(U(ExportOutputPaths::StartFolder(settings, exportFolder, params)),
              "/home/user/.local/share/Kadrum/Export/JTV 11.03.2024-12.03.2024/");
    // With equal ends the day is written once instead of as a range.
    params.LastDay = params.FirstDay;
    EXPECT_EQ(U(ExportOutputPaths::FileName(html, params)), "Программа телепередач 11.03.2024.htm") << "one day";

    // Files and JTV folders are remembered apart. Of a file only its folder is used again, so
    // неделя.htm does not come back as a name. A JTV folder is used as it stands, without a new
    // name for the days, and gains the slash it was stored without.
    ExportOutputPaths::RememberFile(settings, Cp("/media/disk/tv/неделя.htm"));
    ExportOutputPaths::RememberFolder(settings, "/media/tuner");
    EXPECT_EQ(U(ExportOutputPaths::StartFile(settings, exportFolder, html, params)),
              "/media/disk/tv/Программа телепередач 11.03.2024.htm")
        << "the folder the last export went to, the name made again";
    EXPECT_EQ(U(ExportOutputPaths::StartFolder(settings, exportFolder, params)), "/media/tuner/")
        << "the last JTV folder itself";

    // What a file name cannot hold.
    TempFolder sheets;
    sheets.Write("odd.kdx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Export><Title>ТВ/Радио: \"Всё\"?</Title>"
                            "<FileExt>txt</FileExt></Export>");
    CKdExportTemplate odd;
    ASSERT_TRUE(odd.LoadDescription(Cp(sheets.Path() / "odd.kdx")));
    // The slash, the colon, both quotes and the question mark each become one underscore, while
    // spaces stay. That gives an underscore, a space and an underscore before Всё and two
    // underscores after it.
    EXPECT_EQ(U(ExportOutputPaths::FileName(odd, params)), "ТВ_Радио_ _Всё__ 11.03.2024.txt");

    // A mode of -1 tells that no choice is stored, which a real code such as JTV's 0 could not.
    EXPECT_EQ(ExportOutputPaths::LastTemplate(settings).mode, -1) << "none chosen yet";
    ExportOutputPaths::RememberTemplate(settings, {kd::Utf8ToCp1251(print_texts::kJtvTemplate), 1});
    EXPECT_EQ(U(ExportOutputPaths::LastTemplate(settings).line), print_texts::kJtvTemplate);
    EXPECT_EQ(ExportOutputPaths::LastTemplate(settings).mode, 1);
}

class CoverWizardTest : public ::testing::Test {
protected:
    // The parameters keep a plain pointer to the catalogue that opened_ owns, so opened_ is
    // declared before params_ and outlives it. Films are stored as title positions in the
    // catalogue, which is why each film is looked up first.
    CoverWizardTest() : opened_(enc_test::Open(TinyCatalogue::Get().Path()))
    {
        params_.Catalogue = opened_.catalogue.get();
        for (const tiny::Film film : {tiny::Solaris, tiny::Stalker, tiny::Twelve})
            params_.Films.push_back(static_cast<std::int32_t>(TinyCatalogue::Get().TitlePosition(film)));
    }
    std::string Lines(const CoverFilmList& list) const
    {
        std::string lines;
        for (std::size_t i = 0; i < list.Size(); ++i)
            lines += U(list.LineText(i)) + ";";
        return lines;
    }

    enc_test::OpenedCatalogue opened_;
    CoverParams params_;
};

TEST_F(CoverWizardTest, FilmsMoveAndGoWithTheButtonsThatFitTheSelection)
{
    // The list works on the parameters themselves: moves and removals show in params_.Films at
    // once.
    CoverFilmList list(params_);
    const std::string start = Lines(list);
    EXPECT_NE(start.find("СОЛЯРИС (1972);"), std::string::npos) << start;
    struct Case {
        int line;
        bool up, down;
    };
    // With three films the first cannot go up and the last cannot go down. With nothing selected
    // no button fits.
    for (const Case c : {Case {0, false, true}, Case {1, true, true}, Case {2, true, false}, Case {-1, false, false}}) {
        list.Select(c.line);
        EXPECT_EQ(list.CanMoveUp(), c.up) << c.line;
        EXPECT_EQ(list.CanMoveDown(), c.down) << c.line;
        EXPECT_EQ(list.CanRemove(), c.line >= 0) << c.line;
    }
    // A copy taken before the move, because the list changes the original.
    const std::vector<std::int32_t> films = params_.Films;
    list.Select(0);
    list.MoveDown();
    EXPECT_EQ(list.GetSelection(), 1) << "the selection follows the film";
    EXPECT_EQ(params_.Films, (std::vector<std::int32_t> {films[1], films[0], films[2]}));
    EXPECT_EQ(list.GetOrigins(), (std::vector<std::size_t> {1, 0, 2}));
    EXPECT_STREQ(list.RemovalQuestion(), "Фильм будет удален из списка. Продолжать?");
    list.RemoveSelection();
    list.Select(1);
    list.RemoveSelection();
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(list.GetOrigins(), (std::vector<std::size_t> {1}));
    // The last film gets a question of its own, so the text has to be asked for again after each
    // removal.
    EXPECT_NE(std::string(list.RemovalQuestion()).find("последнего"), std::string::npos);
    list.RemoveSelection();
    EXPECT_EQ(list.Size(), 0u);
    // An emptied list selects nothing, so the buttons have no line to act on.
    EXPECT_EQ(list.GetSelection(), -1);
}

TEST_F(CoverWizardTest, TheCoverIsWrittenOnlyWhenTheTemplateGaveItsText)
{
    TempFolder covers;
    {
        // An empty folder offers no templates, and Apply refuses just as the export page does when
        // no line is selected.
        CoverTemplateChoice none(Cp(covers.Path()), params_);
        EXPECT_EQ(none.Size(), 0u);
        EXPECT_EQ(none.Apply(params_, 1), (PrintChoiceRefusal {print_texts::kNoTemplate, 1205}));
    }
    for (const char* file : {"dvd.kdd", "dvd.xsl"})
        std::filesystem::copy_file(std::string(KADRUM_SOURCE_DIR) + "/data/Covers/" + file, covers.Path() / file);
    CoverTemplateChoice choice(Cp(covers.Path()), params_);
    ASSERT_EQ(choice.Size(), 1u);
    EXPECT_EQ(choice.GetSelection(), 0);
    EXPECT_FALSE(CoverTemplateChoice::CanChangeDiscs(params_));
    // Four discs are asked for, but with three films in the parameters the number is not open to
    // change and is set to 1.
    const auto preview = choice.Preview(params_, 4);
    ASSERT_TRUE(preview);
    EXPECT_EQ(params_.NumDiscs, 1) << "several films keep one disc";
    // Hands the template over to the parameters, which the writing below needs.
    ASSERT_FALSE(choice.Apply(params_, 1));
    ASSERT_NE(params_.Template, nullptr);

    const std::filesystem::path file = covers.Path() / "cover.htm";
    kd::test::WriteFile(file, "earlier");
    // A file where the folder would go.
    kd::test::WriteFile(covers.Path() / "blocked", "a file");
    // The folder cannot be made because a file has its name. The cover then counts as not written,
    // and one problem is added.
    params_.FileName = Cp(covers.Path() / "blocked" / "cover.htm");
    std::vector<std::string> problems;
    EXPECT_FALSE(ExportOutput::WriteCover(params_, nullptr, problems));
    EXPECT_FALSE(params_.Written);
    EXPECT_EQ(problems.size(), 1u);
    params_.FileName = Cp(file);
    // The same parameters serve again after the failure; only the file name changed. The earlier
    // file is replaced by the HTML.
    ASSERT_TRUE(ExportOutput::WriteCover(params_, nullptr, problems));
    EXPECT_TRUE(params_.Written);
    EXPECT_NE(kd::test::ReadText(file).find("<html"), std::string::npos);
}

struct EditorFixture {
    EditorFixture()
    {
        templates.AddUnorderedModes();
        // Made after the unordered template is added, because the planner is to offer that one
        // too. It works on the fixture's own list, so entries added through the planner can be
        // checked there.
        planner.emplace(list, templates.Path(), settings);
    }
    kd::MemorySettingsStore settings;
    TemplatesFolder templates;
    AutoExportPlanner::List list;
    // Declared last so that it is destroyed before the list, settings and folder it was made from.
    std::optional<AutoExportPlanner> planner;
};

TEST(AutoExportEditorTest, WhatTheFieldsStartWith)
{
    EditorFixture fixture;
    const AutoExportPlanner& planner = *fixture.planner;
    ASSERT_EQ(planner.GetFilters().size(), 5u) << "the planner made the default export filters";
    const std::string zebra = fixture.templates.Path() + "zebra.xsl";
    struct Case {
        const char* name;
        std::string xsl;
        std::int32_t mode, weekday;
        const char* templateLine;
        const char* modeLine;
        int weekdayLine;
    };
    const Case cases[] = {
        {"a template with its mode by id", zebra, 7, 1, "ZEB - Зебра", "Ясно", 6},
        {"a removed template shows JTV", fixture.templates.Path() + "gone.xsl", 1, -1,
         "JTV - Формат для поддержки тв-тюнеров", "Программа телепередач с анонсами", 0},
        {"an unknown mode shows the first", zebra, 99, 4, "ZEB - Зебра", "Акварель", 2},
        {"a weekday out of range shows none", "", 0, 9, "JTV - Формат для поддержки тв-тюнеров",
         "Программа телепередач без анонсов", -1},
    };
    for (const Case& c : cases) {
        CKdAutoExport entry;
        entry.SetTemplate(c.xsl);
        entry.SetMode(c.mode);
        entry.SetDayOfWeek(c.weekday);
        // The time is kept in minutes from midnight: 7 * 60 + 5 = 425.
        entry.SetTime(7 * 60 + 5);
        const AutoExportEditor editor(entry, planner.GetTemplates(), planner.GetFilters());
        const auto& fields = editor.GetStart();
        const ExportTemplateChoice& choice = editor.Templates();
        EXPECT_EQ(U(choice.LineText(static_cast<std::size_t>(fields.templateLine))), c.templateLine) << c.name;
        EXPECT_EQ(U(choice.GetModes()[static_cast<std::size_t>(fields.modeLine)].title), c.modeLine) << c.name;
        EXPECT_EQ(fields.weekdayLine, c.weekdayLine) << c.name;
        // The entry names no filter, and the first one is shown.
        EXPECT_EQ(fields.filterLine, 0) << c.name;
        // Hour and minute checked as one number: 7 * 100 + 5 = 705.
        EXPECT_EQ(fields.dailyHour * 100 + fields.dailyMinute, 705) << c.name;
    }
}

TEST(AutoExportEditorTest, RememberChecksTheFieldsInOrderAndKeepsTheModeById)
{
    EditorFixture fixture;
    const AutoExportPlanner& planner = *fixture.planner;
    CKdAutoExport entry;
    AutoExportEditor editor(entry, planner.GetTemplates(), planner.GetFilters());
    // The starting fields of a default entry, which shows JTV. With a target filled in they are
    // the base that each case below changes.
    AutoExportEditor::Fields good = editor.GetStart();
    good.fileName = "/tmp/out";
    struct Case {
        const char* name;
        std::function<void(AutoExportEditor::Fields&)> change;
        const char* text;
        int control;
    };
    // Each case spoils one thing and expects the matching text with the number of its control.
    // Hours end at 23 and minutes at 59, so 24 and 60 are the first values refused. The hour and
    // minute of the daily export are tried with topicality 1 and the weekly ones with 2, and the
    // two minute fields have controls of their own.
    const Case cases[] = {
        {"no filter", [](auto& f) { f.filterLine = -1; }, "Необходимо выбрать фильтр!", 1042},
        {"no folder for JTV", [](auto& f) { f.fileName.clear(); }, "Необходимо указать каталог для экспорта!", 1145},
        {"daily hour 24", [](auto& f) { f.topicality = 1, f.dailyHour = 24; }, dialog_texts::kBadTime, 1469},
        {"daily minute 60", [](auto& f) { f.topicality = 1, f.dailyMinute = 60; }, dialog_texts::kBadTime, 1472},
        {"weekly without a weekday", [](auto& f) { f.topicality = 2, f.weekdayLine = -1; },
         "Необходимо указать день недели!", 1474},
        {"weekly minute 60", [](auto& f) { f.topicality = 2, f.weekdayLine = 0, f.weeklyMinute = 60; },
         dialog_texts::kBadTime, 1032},
    };
    for (const Case& c : cases) {
        AutoExportEditor::Fields fields = good;
        c.change(fields);
        CKdAutoExport untouched;
        EXPECT_EQ(editor.Apply(untouched, fields), (PrintChoiceRefusal {c.text, c.control})) << c.name;
        // A refusal must leave the entry as it was, so the fields have to be checked before
        // anything is stored.
        EXPECT_TRUE(untouched.IsEqual(CKdAutoExport())) << c.name;
    }

    // A template with a file: the mode line of "Ясно" is stored as its id.
    editor.Templates().Select(editor.Templates().FindStyleSheet(fixture.templates.Path() + "zebra.xsl"), 1);
    AutoExportEditor::Fields weekly = good;
    // A template other than JTV writes a file, so the text asks for a file name instead of a
    // folder, though the control is the same.
    weekly.fileName.clear();
    EXPECT_EQ(editor.Apply(entry, weekly), (PrintChoiceRefusal {"Необходимо указать полное имя файла!", 1145}));
    weekly.fileName = "/tmp/out.zeb";
    weekly.topicality = CKdAutoExport::kWeekly;
    weekly.weekdayLine = 6;
    weekly.weeklyHour = 21;
    weekly.weeklyMinute = 30;
    weekly.range = CKdAutoExport::kTwoWeeks;
    ASSERT_FALSE(editor.Apply(entry, weekly));
    EXPECT_EQ(entry.GetMode(), 7);
    EXPECT_EQ(entry.GetDayOfWeek(), 1);
    EXPECT_EQ(entry.GetTime(), 21 * 60 + 30);
    EXPECT_EQ(entry.GetTemplate(), fixture.templates.Path() + "zebra.xsl");
    EXPECT_EQ(U(entry.GetFilterTitle()), print_texts::kAllProgrammes);
    EXPECT_EQ(entry.GetRange(), CKdAutoExport::kTwoWeeks);

    // The other fields are still the ones just accepted, so the refusal comes from the missing
    // template alone.
    editor.Templates().Select(-1, -1);
    EXPECT_EQ(editor.Apply(entry, weekly), (PrintChoiceRefusal {"Необходимо выбрать шаблон!", 1208}));
}

TEST(AutoExportPlannerTest, LinesFollowTheEntriesAddedChangedAndRemoved)
{
    EditorFixture fixture;
    AutoExportPlanner& planner = *fixture.planner;
    EXPECT_EQ(planner.GetSelection(), -1);
    // Nothing is selected in an empty planner, and the description is then an empty text instead
    // of a document without pairs.
    EXPECT_TRUE(planner.DescribeSelection(nullptr, nullptr).empty());
    auto weekly = std::make_shared<CKdAutoExport>();
    weekly->SetTopicality(CKdAutoExport::kWeekly);
    weekly->SetDayOfWeek(2);
    planner.Add(weekly);
    // Added second but shown first: the planner sorts its lines, while the list keeps the order of
    // adding. Adding also selects the new entry, so the selection is 0 here although the entry is
    // list[1].
    planner.Add(std::make_shared<CKdAutoExport>());
    ASSERT_EQ(fixture.list.size(), 2u);
    EXPECT_EQ(planner.GetSelection(), 0) << "the new line sorts first";
    EXPECT_TRUE(U(planner.LineText(0)).starts_with("Каждую загрузку")) << U(planner.LineText(0));
    EXPECT_TRUE(planner.DescribeSelection(nullptr, nullptr).starts_with("<Data>\n  "));

    planner.GetSelected()->SetTopicality(CKdAutoExport::kDaily);
    // The planner is not told of changes made straight to the entry, so this call has to follow
    // them. It brings the lines up to date, and the selection must stay with the same entry even
    // if its line moves, which is why the line is asked for again below.
    planner.SelectedChanged();
    EXPECT_EQ(planner.GetSelected(), fixture.list[1].get());
    EXPECT_TRUE(U(planner.LineText(planner.GetSelection())).starts_with("Каждый день")) << U(planner.LineText(0));

    // After the first removal the remaining entry is selected, so the second call has something to
    // remove and the list ends up empty.
    planner.RemoveSelection();
    planner.RemoveSelection();
    EXPECT_TRUE(fixture.list.empty());
    EXPECT_EQ(planner.Size(), 0u);
    EXPECT_EQ(planner.GetSelection(), -1);
}

} // namespace
