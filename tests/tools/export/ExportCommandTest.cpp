// kadrum-export's command line and its runs on a program folder's database
// file.

#include "tools/export/ExportCommand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/DatabaseFile.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/printing/ExportFixture.h"
#include "tests/support/FileContent.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace printing_test;
using kd::test::U;
namespace fs = std::filesystem;

// Cuts only at single spaces and knows no quotes, so a path with a blank in it would become two
// arguments and two blanks in a row would give an empty one. A trailing blank adds nothing: after
// "a " the start equals the length and the loop ends.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < line.size()) {
        // For the last word find gives npos, and the minimum turns that into the line's length. In
        // "a b" the first word ends at 1, the second at 3; start then becomes 4 and the loop ends.
        const std::size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Parse alone is tested here, so the paths need not exist. The table settles which lines are
// accepted, and the two commands after it show what the accepted options turn into.
TEST(ExportCommandTest, CommandLines)
{
    // Ends in a blank so that a case can append its options directly. By itself it chooses neither
    // --jtv nor --template, which is why base + "/out" is refused.
    const std::string base = "--home /h --database /h/d.kdm --first 2024-03-11 --last 2024-03-12 ";
    struct Case {
        std::string line;
        bool accepted;
    };
    // The refused lines differ from an accepted one mostly by a single point: a month 13, 30
    // February, a month of one digit, a last day before the first, a template without a mode or a
    // mode without a template, "2x" as a number, no output or two. Mode -3 is accepted, since
    // Parse only wants a number; whether the template has such a mode comes out in Run.
    const Case cases[] = {
        {base + "--jtv /out", true},
        {base + "--jtv --today 2024-03-13 /out", true},
        {base + "--jtv --today 2024-13-13 /out", false},
        {base + "--template /h/Export/text.kdx --mode 2 --filter Кино /out.txt", true},
        {base + "--template /h/Export/text.kdx --mode -3 /out.txt", true},
        {base + "/out", false},
        {base + "--jtv --mode 1 /out", false},
        {base + "--jtv --template /t.kdx /out", false},
        {base + "--template /t.kdx /out", false},
        {base + "--mode 2 /out", false},
        {base + "--template /t.kdx --mode 2x /out", false},
        {base + "--jtv", false},
        {base + "--jtv /out /more", false},
        {base + "--jtv --unknown /out", false},
        {"--home /h --database /h/d.kdm --first 2024-02-30 --last 2024-03-12 --jtv /out", false},
        {"--home /h --database /h/d.kdm --first 2024-3-1 --last 2024-03-12 --jtv /out", false},
        {"--home /h --database /h/d.kdm --first 2024-03-13 --last 2024-03-12 --jtv /out", false},
        {"--database /h/d.kdm --first 2024-03-11 --last 2024-03-12 --jtv /out", false},
        {"--home /h --database /h/d.kdm --first 2024-03-11 --last 2024-03-12 --jtv --filter", false},
    };
    // The error text must be filled exactly when the line is refused. It is declared inside the
    // loop, so the text of one refused line cannot reach the check of the next.
    for (const Case& test : cases) {
        std::string error;
        const std::optional<ExportCommand> command = ExportCommand::Parse(Split(test.line), error);
        EXPECT_EQ(command.has_value(), test.accepted) << test.line << ": " << error;
        EXPECT_EQ(error.empty(), test.accepted) << test.line;
    }
    // An accepted line must also put each value into its own field, and today stays empty when
    // --today is not given.
    std::string error;
    const auto command = ExportCommand::Parse(Split(base + "--template /t.kdx --mode 2 --filter Кино /out.txt"), error);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->firstDay, DayOf(2024, 3, 11));
    EXPECT_EQ(command->lastDay, DayOf(2024, 3, 12));
    EXPECT_EQ(command->mode, 2);
    EXPECT_EQ(command->filter, W("Кино"));
    EXPECT_EQ(command->output, "/out.txt");
    EXPECT_FALSE(command->today);

    // A day given with --today becomes 12:00 of that day. This is a moment and not just a date, so
    // the zone is fixed before the line is parsed and the expected moment is built.
    const kd::test::ScopedZone zone("Europe/Moscow");
    const auto today = ExportCommand::Parse(Split(base + "--today 2024-03-13 --jtv /out"), error);
    ASSERT_TRUE(today);
    EXPECT_EQ(today->today, At(DayOf(2024, 3, 13), 12, 0));
}

// One program folder serves five runs in a row: a text export, a missing filter, a missing mode, a
// JTV export and an output that cannot be used. The refused runs must also leave no output file
// behind.
TEST(ExportCommandTest, RunsOnTheDatabaseFileOfAProgramFolder)
{
    // The zone comes first because the clock, the expected hours and the dates in the output are
    // all local time.
    const kd::test::ScopedZone zone("Europe/Moscow");
    // Loading cleans the archive of weeks long past.
    const kd::test::FixedClock clock(At(DayOf(2024, 3, 13), 10, 0));
    // The command learns of the kernel only through --home, so the kernel file has to lie in this
    // folder under its fixed name before the first run.
    const kd::test::TempFolder home;
    ExportFixture fixture;
    ASSERT_TRUE(fixture.kernel->WriteFile(home.Path() / CKdKernel::kFileName));
    DatabaseFile(fixture.kernel.get()).Save(home.Path() / "Demo.kdm", fixture.base, {});
    // The whole text goes through Split, so neither the temporary folder nor the source folder may
    // have a blank in its path. First and last day are equal, which exports just 12 March.
    const std::string prefix = "--home " + home.Path().string() + " --database " + (home.Path() / "Demo.kdm").string() +
                               " --first 2024-03-12 --last 2024-03-12 ";
    const std::string text = std::string(KADRUM_SOURCE_DIR) + "/data/Export/text.kdx";
    kd::MemorySettingsStore settings;

    // Returns false both for a refused command line and for a failed run; the expectation on the
    // command tells the two apart. A test that expects false therefore still demands that the line
    // itself is parsed.
    const auto run = [&](const std::string& arguments, std::vector<std::string>& messages) {
        std::string error;
        const std::optional<ExportCommand> command = ExportCommand::Parse(Split(prefix + arguments), error);
        EXPECT_TRUE(command) << error;
        return command && command->Run(settings, messages);
    };
    // Shared by all the runs, which is why the checks below look at the last message only.
    std::vector<std::string> messages;
    ASSERT_TRUE(run("--template " + text + " --mode 2 " + (home.Path() / "day.txt").string(), messages));
    // The doubled backslash is meant: the line break in the description is written to the file as
    // the two characters backslash and n, so the description stays on one line.
    EXPECT_EQ(U(kd::test::ReadText(home.Path() / "day.txt")),
              "Программа телепередач с 12.03.2024 по 12.03.2024\n\n12.03.2024, вторник\n\n  Первый\n"
              "    21:00 х/ф Гроза\n          Драма о любви.\\nИ о долге.\n");

    // The default export filters stand in while the settings have none.
    EXPECT_FALSE(run("--template " + text + " --mode 1 --filter Нет " + (home.Path() / "none.txt").string(), messages));
    EXPECT_EQ(messages.back(), "no export filter \"Нет\"");
    EXPECT_FALSE(fs::exists(home.Path() / "none.txt"));
    // The mode is a sound number, so the line is parsed, and the run refuses it after looking into
    // the template. none.txt is the name whose absence was checked just before.
    EXPECT_FALSE(run("--template " + text + " --mode 7 " + (home.Path() / "none.txt").string(), messages));
    EXPECT_EQ(messages.back(), "the template has no mode 7");

    // With --jtv the output is a folder that receives files named after the channel, here
    // Первый.pdt. It is made before the run.
    fs::create_directories(home.Path() / "jtv");
    ASSERT_TRUE(run("--jtv " + (home.Path() / "jtv").string(), messages));
    EXPECT_NE(kd::test::ReadText(home.Path() / "jtv" / "Первый.pdt").find(W("х/ф Гроза")), std::string::npos);
    // A plain file stands where the folder should be, so the run has to report failure.
    kd::test::WriteFile(home.Path() / "taken", "a file");
    EXPECT_FALSE(run("--jtv " + (home.Path() / "taken").string(), messages));
}

} // namespace
