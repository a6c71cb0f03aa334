// The enabling and check rules of the application and document commands,
// and that a disabled command is not carried out.

#include <functional>

#include <gtest/gtest.h>

#include "tests/shell/CommandFakes.h"

namespace {

using kd::test::CommandFixture;
using kd::test::W;

// One row of the table: setup brings a fresh fixture into the wanted situation, then the state of
// id is compared with expected, whose two values are enabled and ticked.
struct RuleCase {
    const char* name;
    int id;
    std::function<void(CommandFixture&)> setup;
    CommandState expected;
};
// Found by googletest through the argument's namespace, so it must stay in the same one as
// RuleCase. Failures then show the case name instead of raw bytes.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

void Mode(CommandFixture& f, std::uint8_t mode) { f.app.SetViewMode(mode); }

// In the view modes used here 0 is programmes, 1 persons, 2 films, 3 companies and 4 festivals. A
// row that sets no mode relies on the one a new application starts in.
const RuleCase kRules[] = {
    {"FindInProgrammes", kCmdFind, [](CommandFixture& f) { Mode(f, 0); }, {true, false}},
    {"FindInFilms", kCmdFind, [](CommandFixture& f) { Mode(f, 2); }, {false, false}},
    {"FindNextWithoutPattern", kCmdFindNext, [](CommandFixture& f) { Mode(f, 0); }, {false, false}},
    {"FindNextWithPattern", kCmdFindNext, [](CommandFixture& f) { f.app.SetSearchText(W("кино")); }, {true, false}},
    {"FindNextInPersons", kCmdFindNext,
     [](CommandFixture& f) {
         // With a pattern present, only the mode can disable the command; otherwise this row would
         // pass for the same reason as FindNextWithoutPattern.
         f.app.SetSearchText(W("кино"));
         Mode(f, 1);
     },
     {false, false}},
    {"FindPreviousInFestivals", kCmdFindPrevious,
     [](CommandFixture& f) {
         f.app.SetSearchText(W("кино"));
         Mode(f, 4);
     },
     {false, false}},
    {"NextProgrammeInProgrammes", kCmdNextProgramme, [](CommandFixture& f) { Mode(f, 0); }, {true, false}},
    {"NextProgrammeInCompanies", kCmdNextProgramme, [](CommandFixture& f) { Mode(f, 3); }, {false, false}},
    {"PreviousProgrammeInFilms", kCmdPreviousProgramme, [](CommandFixture& f) { Mode(f, 2); }, {false, false}},
    {"BookmarkInProgrammesWithFilm", kCmdAddBookmark,
     [](CommandFixture& f) {
         // The film is shown on purpose, so that the mode alone explains the refusal.
         Mode(f, 0);
         f.dossier.showsFilm = true;
     },
     {false, false}},
    {"BookmarkInFilmsWithoutFilm", kCmdAddBookmark, [](CommandFixture& f) { Mode(f, 2); }, {false, false}},
    {"BookmarkInFilmsWithFilm", kCmdAddBookmark,
     [](CommandFixture& f) {
         Mode(f, 2);
         f.dossier.showsFilm = true;
     },
     {true, false}},
    {"CoverInPersonsWithFilm", kCmdAddToCover,
     [](CommandFixture& f) {
         Mode(f, 1);
         f.dossier.showsFilm = true;
     },
     {true, false}},
    {"CoverWizardWithListOnly", kCmdCoverWizard,
     [](CommandFixture& f) {
         // showsFilm stays false, which proves that one entry in the cover list is enough.
         Mode(f, 3);
         f.app.GetCoverList().push_back(std::make_unique<CKdHistoryItem>());
     },
     {true, false}},
    {"CoverWizardInProgrammes", kCmdCoverWizard,
     [](CommandFixture& f) {
         // Both the list entry and the film are present, and the command is still disabled.
         f.app.GetCoverList().push_back(std::make_unique<CKdHistoryItem>());
         f.dossier.showsFilm = true;
     },
     {false, false}},
    {"StartAllWhileStopped", kCmdStartAllProcesses, [](CommandFixture& f) { f.app.SetStopped(true); }, {true, false}},
    {"StartAllWhileRunning", kCmdStartAllProcesses, [](CommandFixture&) {}, {false, false}},
    {"StopAllWhileStopped", kCmdStopAllProcesses, [](CommandFixture& f) { f.app.SetStopped(true); }, {false, false}},
    {"ExpandedWithDatesBarOff", kCmdExpandedProgramme, [](CommandFixture&) {}, {true, true}},
    {"CompactWithDatesBarOff", kCmdCompactProgramme, [](CommandFixture&) {}, {true, false}},
    {"CompactWithDatesBarOn", kCmdCompactProgramme, [](CommandFixture& f) { f.tree.datesToolBar = true; },
     {true, true}},
    {"ExpandedInFilms", kCmdExpandedProgramme, [](CommandFixture& f) { Mode(f, 2); }, {true, false}},
    {"FilmsTickedInFilms", kCmdFilmsEncyclopedia, [](CommandFixture& f) { Mode(f, 2); }, {true, true}},
    {"PersonsInFilms", kCmdPersonsEncyclopedia, [](CommandFixture& f) { Mode(f, 2); }, {true, false}},
    {"CompaniesTicked", kCmdCompaniesEncyclopedia, [](CommandFixture& f) { Mode(f, 3); }, {true, true}},
    {"WeekBoxWithoutDatabase", kCmdWeekBox, [](CommandFixture&) {}, {false, false}},
    {"ChannelBoxWithProgrammes", kCmdChannelBox, [](CommandFixture& f) { f.OpenGenerated(); }, {true, false}},
    {"MarkOfTheFocusProgramme", kCmdGoodProgramme, [](CommandFixture& f) { f.grid.focusMark = 2; }, {true, true}},
    {"OtherMark", kCmdFairProgramme, [](CommandFixture& f) { f.grid.focusMark = 2; }, {true, false}},
    {"ShiftWithoutSource", kCmdDeleteDubious, [](CommandFixture& f) { f.grid.canShift = false; }, {false, false}},
    {"NextArticleWithoutHistory", kCmdNextArticle, [](CommandFixture& f) { Mode(f, 2); }, {false, false}},
};

// Holds no state of its own; each case builds its own CommandFixture, so no row can influence
// another.
class CommandRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CommandRulesTest, StateFollowsTheRule)
{
    CommandFixture fixture;
    // Must come before State, which evaluates the rule at the moment it is called.
    GetParam().setup(fixture);
    EXPECT_EQ(fixture.State(GetParam().id), GetParam().expected);
}

// The case name becomes the end of the test name, as in
// Commands/CommandRulesTest.StateFollowsTheRule/FindInFilms. Names must therefore be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Commands, CommandRulesTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs three commands, each in a situation that disables it, and checks once at the end that none
// of them reached a target or raised a box.
TEST(CommandRulesTest, DisabledCommandsAreNotCarriedOut)
{
    CommandFixture f;
    f.Choose(kCmdFindNext); // no pattern yet
    f.app.SetViewMode(2);
    f.Choose(kCmdNextProgramme);
    // Set on the application directly, because stopping through the process control would itself
    // log "stopAll".
    f.app.SetStopped(true);
    f.Choose(kCmdStopAllProcesses);
    // Comparing the whole list instead of its size makes a failure print the calls that slipped
    // through.
    EXPECT_EQ(f.log.calls, std::vector<std::string> {});
    EXPECT_TRUE(f.boxes.Boxes().empty());
}

} // namespace
