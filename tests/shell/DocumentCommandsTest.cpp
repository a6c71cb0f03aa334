// The document's commands without windows: the channel subscription with its
// restart-or-resume, the questions before marking several rows, the
// refusals of an empty database, the auto-selection settings and the
// commands whose ids do not follow their order.

#include <gtest/gtest.h>

#include "core/CKdTopic.h"
#include "tests/shell/CommandFakes.h"

namespace {

using kd::test::At;
using kd::test::CommandFixture;
using kd::test::W;
using Calls = std::vector<std::string>;
using Boxes = std::vector<kd::test::RecordingMessageBox::Shown>;

class DocumentCommandsTest : public ::testing::Test, public CommandFixture {
protected:
    // Both helpers dereference what they find without a check, so a test has to open a database
    // first and ask for a channel that has a locale.
    CKdBase& Database() { return *document.GetDatabase(); }
    CKdLocale& Locale(std::uint16_t channel) { return *Database().FindLocale(channel); }
    // The start of the first programme of the channel.
    std::time_t FirstStart(std::uint16_t channel)
    {
        // Takes the first match in the order of Topics() and compares no times. A channel without
        // programmes gives 0.
        for (const auto& topic : Database().Topics())
            if (topic->GetChannel() == channel)
                return topic->GetStart();
        return 0;
    }
};

// An expert of the kernel that serves the channels.
class ServingExpert : public kd::test::FixedIdExpert {
public:
    ServingExpert(std::uint32_t id, std::vector<std::uint16_t> channels) : FixedIdExpert(id, "serving.dll")
    {
        // The base constructor takes no channels, so the list goes straight into the inherited
        // member.
        channels_ = std::move(channels);
    }
};

// ---- channel subscription ----

const Calls kSubscriptionSteps {"pause",  "frame.ClearNewChannelsAlert", "dialogs.Channels", "frame.FillChannelCombo",
                                "tree.OnChannelsChanged", "grid.OnChannelsChanged", "stopAll", "startAll", "resume"};

// Changing the flags of a channel moves no programme times, so a pause and a resume are enough.
// The expected calls are the full step list without stopAll and startAll.
TEST_F(DocumentCommandsTest, ChangedSubscriptionsOnlyResumeTheProcesses)
{
    OpenGenerated();
    const std::time_t start = FirstStart(3);
    // The function plays the user's edit in the dialog. It is set after OpenGenerated, and the
    // command triggers it later, so Locale(3) is looked up at that moment.
    dialogs.editSubscription = [this] { Locale(3).SetFlags(0); };

    Choose(kCmdChannels);

    EXPECT_EQ(log.Only(kSubscriptionSteps), (Calls {"pause", "frame.ClearNewChannelsAlert", "dialogs.Channels",
                                                    "frame.FillChannelCombo", "tree.OnChannelsChanged",
                                                    "grid.OnChannelsChanged", "resume"}));
    EXPECT_FALSE(log.Has("startTimeProgress.open"));
    EXPECT_EQ(FirstStart(3), start);
    EXPECT_TRUE(document.IsModified());
    // The busy state has to be over when the command returns, or the application would stay locked
    // after the dialog.
    EXPECT_FALSE(app.IsBusy());
}

// A changed shift alters stored programme times, so the processes are stopped and started again
// between the pause and the resume. Channel 4 is watched as a control, since its shift is not
// edited.
TEST_F(DocumentCommandsTest, ChangedShiftRestartsTheProcesses)
{
    OpenGenerated();
    const std::time_t start = FirstStart(2);
    const std::time_t other = FirstStart(4);
    dialogs.editSubscription = [this] { Locale(2).SetMinutes(Locale(2).GetMinutes() + 60); };

    Choose(kCmdChannels);

    EXPECT_EQ(log.Only(kSubscriptionSteps), (Calls {"pause", "frame.ClearNewChannelsAlert", "dialogs.Channels",
                                                    "frame.FillChannelCombo", "tree.OnChannelsChanged",
                                                    "grid.OnChannelsChanged", "stopAll", "startAll", "resume"}));
    // The progress window closes before the tree is told, which places the moving of the times
    // ahead of the view's refresh.
    EXPECT_EQ(log.Only({"startTimeProgress.open", "startTimeProgress.close", "tree.OnChannelsChanged"}),
              (Calls {"startTimeProgress.open", "startTimeProgress.close", "tree.OnChannelsChanged"}));
    // The shift is given in minutes and the starts are in seconds: 60 more minutes move a start by
    // 60 * 60 = 3600.
    EXPECT_EQ(FirstStart(2), start + 3600);
    EXPECT_EQ(FirstStart(4), other);
    // A restart also forgets the time of the last advice.
    EXPECT_EQ(document.GetLastAdviceTime(), 0);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(DocumentCommandsTest, ChangedShiftLeavesStoppedProcessesStopped)
{
    OpenGenerated();
    // The stopped state is set before the command. A changed shift still calls stopAll, but
    // startAll must not follow, or the command would wake processes that had been stopped
    // beforehand.
    app.SetStopped(true);
    dialogs.editSubscription = [this] { Locale(2).SetMinutes(-30); };

    Choose(kCmdChannels);

    EXPECT_EQ(log.Count("stopAll"), 1);
    EXPECT_FALSE(log.Has("startAll"));
    // Pauses and resumes have to balance even when nothing is restarted, since an unmatched pause
    // would outlive the command.
    EXPECT_EQ(log.Count("pause"), log.Count("resume"));
}

TEST_F(DocumentCommandsTest, CancelledSubscriptionChangesNothing)
{
    OpenGenerated();
    dialogs.ok = false;

    Choose(kCmdChannels);

    // The whole log is compared here, not a selection, so a stray refresh after a cancel would
    // fail the test. The alert is cleared before the dialog opens and therefore also when the user
    // cancels.
    EXPECT_EQ(log.calls, (Calls {"pause", "frame.ClearNewChannelsAlert", "dialogs.Channels", "resume"}));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(DocumentCommandsTest, NewlySubscribedChannelsReleaseTheirExperts)
{
    // Channel 5 becomes subscribed below. It is in the first expert's list and not in the
    // second's, so one expert has to be released and the other left alone.
    auto serving = std::make_shared<ServingExpert>(kd::test::PackExpert("SERV"), std::vector<std::uint16_t> {1, 5});
    auto elsewhere = std::make_shared<ServingExpert>(kd::test::PackExpert("ELSE"), std::vector<std::uint16_t> {7});
    kernel->GetExperts().push_back(serving);
    kernel->GetExperts().push_back(elsewhere);
    OpenGenerated();
    // The three times differ from 0 and from each other, so the zeros expected later can come only
    // from a reset.
    serving->SetLastDataTime(100);
    serving->SetNotBefore(200);
    serving->SetStoredNotBefore(300);
    elsewhere->SetLastDataTime(100);
    document.SetLastAdviceTime(123);
    dialogs.subscribedNow = {5};

    Choose(kCmdChannels);

    // All three times have to go. A remaining "not before" time could still hold the expert back
    // although its last data time is cleared.
    EXPECT_EQ(serving->GetLastDataTime(), 0);
    EXPECT_EQ(serving->GetNotBefore(), 0);
    EXPECT_EQ(serving->GetStoredNotBefore(), 0);
    // The expert that serves only channel 7 keeps its time, because its channels did not change.
    EXPECT_EQ(elsewhere->GetLastDataTime(), 100);
    EXPECT_EQ(document.GetLastAdviceTime(), 0);
}

TEST_F(DocumentCommandsTest, ShiftOfAChannelBeyondTheOldTableIsSeen)
{
    OpenGenerated();
    // The locale is added after the database is opened and before the command runs, as
    // Locale(12000) dereferences the result of its search.
    Database().Locales().push_back(std::make_unique<CKdLocale>(12000, W("Далёкий"), 0, true, 99));
    dialogs.editSubscription = [this] { Locale(12000).SetMinutes(15); };

    Choose(kCmdChannels);

    EXPECT_EQ(log.Count("stopAll"), 1) << "the shift of channel 12000 counts as a change";
    EXPECT_EQ(log.Count("startAll"), 1);
}

// ---- questions before marking ----

struct SelectionCase {
    const char* name;
    int id;
    int rows;
    int answer; // 0: no question expected
    // The single call expected in the log, or nullptr when the command must do nothing.
    const char* call;
};
// GoogleTest finds this function by the type of its argument and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

// Marking and rating ask from two rows on and act at once on a single row. Deleting announcements
// asks even for one row. A No leaves the log empty in each group.
const SelectionCase kSelections[] = {
    {"MustSeeOneRow", kCmdMustSee, 1, 0, "grid.MarkMustSee"},
    {"MustSeeTwoRowsYes", kCmdMustSee, 2, kIdYes, "grid.MarkMustSee"},
    {"MustSeeTwoRowsNo", kCmdMustSee, 2, kIdNo, nullptr},
    {"RateOneRow", kCmdRateAutomatically, 1, 0, "grid.RateAutomatically"},
    {"RateThreeRowsYes", kCmdRateAutomatically, 3, kIdYes, "grid.RateAutomatically"},
    {"RateThreeRowsNo", kCmdRateAutomatically, 3, kIdNo, nullptr},
    {"DeleteAnnouncementsOneRowYes", kCmdDeleteAnnouncements, 1, kIdYes, "grid.DeleteAnnouncementsAndReviews"},
    {"DeleteAnnouncementsNo", kCmdDeleteAnnouncements, 1, kIdNo, nullptr},
};

class SelectionQuestionTest : public ::testing::TestWithParam<SelectionCase>, public CommandFixture {};

TEST_P(SelectionQuestionTest, AsksWhereSaid)
{
    const SelectionCase& c = GetParam();
    grid.selectedRows = c.rows;
    // An answer is queued only where a question is expected. A row with answer 0 must show no box
    // at all, which the size check below confirms.
    if (c.answer != 0)
        boxes.QueueAnswer(c.answer);

    Choose(c.id);

    const Boxes shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), c.answer != 0 ? 1u : 0u);
    if (!shown.empty()) {
        // The delete question has plain Yes and No buttons without the question icon, unlike the
        // other two.
        EXPECT_EQ(shown.front().style, c.id == kCmdDeleteAnnouncements ? kMbYesNo : kMbYesNo | kMbIconQuestion);
    }
    EXPECT_EQ(log.calls, c.call != nullptr ? Calls {c.call} : Calls {});
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// new table rows need names of that form.
INSTANTIATE_TEST_SUITE_P(Marks, SelectionQuestionTest, ::testing::ValuesIn(kSelections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentCommandsTest, QuestionTexts)
{
    // Two rows make both marking commands ask. No answer is queued, and the empty log at the end
    // shows that the boxes then do not count as a Yes.
    grid.selectedRows = 2;
    Choose(kCmdMustSee);
    Choose(kCmdRateAutomatically);
    Choose(kCmdLoadReviews);
    EXPECT_EQ(boxes.Boxes(),
              (Boxes {{W("Передачи будут занесены в список напоминаний. Продолжать?"), 36},
                      {W("Рейтинг передач будет определён автоматически. Продолжать?"), 36},
                      {W("Данная функция отключена, так как всё ещё находится в стадии тестирования. Ждите выхода "
                         "следующей версии Kadrum"),
                       16}}));
    EXPECT_TRUE(log.calls.empty()) << "the review download does nothing else";
}

// ---- an empty database ----

TEST_F(DocumentCommandsTest, ExportAndStatisticsRefuseAnEmptyDatabase)
{
    OpenEmpty();
    Choose(kCmdExport);
    Choose(kCmdStatistics);
    const kd::test::RecordingMessageBox::Shown refusal {W("База телепередач пуста!"), 64};
    // One refusal for each command, with the same text and style, and neither dialog is opened.
    EXPECT_EQ(boxes.Boxes(), (Boxes {refusal, refusal}));
    EXPECT_TRUE(log.calls.empty());

    OpenGenerated();
    Choose(kCmdExport);
    Choose(kCmdStatistics);
    // With programmes in the database the same two commands reach their dialogs, so the refusal
    // depends on the content and not on the command.
    EXPECT_EQ(log.calls, (Calls {"dialogs.ExportWizard", "dialogs.DatabaseStatistics"}));
}

// ---- auto-selection settings ----

TEST_F(DocumentCommandsTest, AutoSelectionAnalysesTheProgrammeWhenAsked)
{
    OpenGenerated();
    // The Yes is queued before the command because the question comes up while Choose is still
    // running.
    boxes.QueueAnswer(kIdYes);

    Choose(kCmdAutoSelection);

    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes().front().style, 36u);
    // The analysis runs inside the pause: its progress window opens and closes before the grid is
    // refilled, and the processes resume last.
    EXPECT_EQ(log.calls, (Calls {"pause", "dialogs.AutoSelection", "autoSelectionProgress.open",
                                 "autoSelectionProgress.count 0", "autoSelectionProgress.close", "grid.Refill",
                                 "resume"}));
    EXPECT_FALSE(app.IsBusy());
}

TEST_F(DocumentCommandsTest, AutoSelectionRefreshesTheTreeInTheEncyclopedia)
{
    OpenGenerated();
    // In view mode 2 the command refreshes the tree through SwitchMode, where the previous test
    // saw a grid refill. The No also keeps the progress window away.
    app.SetViewMode(2);
    Choose(kCmdAutoSelection); // the question answered No
    EXPECT_EQ(log.calls, (Calls {"pause", "dialogs.AutoSelection", "tree.SwitchMode", "resume"}));

    // The log and the modified flag still carry the first run. Both are reset so that the
    // cancelled run is judged by its own effects.
    log.calls.clear();
    document.SetModified(false);
    dialogs.ok = false;
    Choose(kCmdAutoSelection);
    EXPECT_EQ(log.calls, (Calls {"pause", "dialogs.AutoSelection", "resume"}));
    EXPECT_FALSE(document.IsModified());
}

// ---- commands routed by id ----

TEST_F(DocumentCommandsTest, IdsReachTheirOperations)
{
    // Weekdays arrive counted from Monday as 0, so Thursday gives 3 and Sunday 6. Digit keys pass
    // on their command id unchanged: key 0 is 32838, key 1 is 32839 and key 9 is 32838 + 9 =
    // 32847.
    for (const int id : {kCmdThursday, kCmdFriday, kCmdSunday, kCmdMonday, kCmdDigitKey0 + 1, kCmdDigitKey0,
                         kCmdDigitKey9, kCmdSoSoProgramme, kCmdClearMark})
        Choose(id);
    EXPECT_EQ(log.calls, (Calls {"tree.OnWeekday 3", "tree.OnWeekday 4", "tree.OnWeekday 6", "tree.OnWeekday 0",
                                 "dossier.SelectTabByCommand 32839", "dossier.SelectTabByCommand 32838",
                                 "dossier.SelectTabByCommand 32847", "grid.SetMark4", "grid.SetMark0"}));
}

} // namespace
