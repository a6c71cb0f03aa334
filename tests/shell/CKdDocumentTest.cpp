// The document without windows: opening, creating and saving database files,
// refusals that keep the open database, the programme delivery, the source
// times, the dubious-programme removal and the 30-second check.


#include <gtest/gtest.h>

#include "core/ProgramsDelivery.h"
#include "core/RegistrySettings.h"
#include "tests/shell/DocumentFixture.h"
#include "tests/support/FileContent.h"

namespace rs = RegistrySettings;

namespace {

using kd::test::AddTopic;
using kd::test::At;
using kd::test::FindBrokenInvariant;
using kd::test::kFixtureExpert;
using kd::test::ReadText;
using kd::test::W;

// The fixture with the document is a base of its own, apart from the GoogleTest class, so a test
// can also create a second one as a plain object.
class CKdDocumentTest : public ::testing::Test, public kd::test::DocumentFixture {
protected:
    // Opens the file and forgets the boxes and calls of the opening.
    void Open(const std::string& path)
    {
        // OnOpenDocument does not take over the path, so the caller sets it after a success. A
        // failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(document.OnOpenDocument(path));
        document.SetPath(path);
        boxes.Clear();
    }
};

TEST_F(CKdDocumentTest, OpenMergeSaveAndReopenEqual)
{
    const std::string path = WriteGenerated("base.kdm");
    // A file in the cache, there to be deleted by the opening.
    home.Write("Cache/stale.htm", "x");
    // The time is set before opening, since the opening takes it as the last save time.
    now = At(firstDay, 13, 0);

    ASSERT_TRUE(document.OnOpenDocument(path));
    document.SetPath(path);
    ASSERT_NE(document.GetDatabase(), nullptr);
    // The generated base holds 180 programmes, so the one delivered below makes 181.
    EXPECT_EQ(document.GetDatabase()->Topics().size(), 10u * 3 * 6);
    EXPECT_EQ(document.GetFrameTitle(), "base.kdm - Kadrum");
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "Cache/stale.htm"));
    EXPECT_EQ(app.GetLastSaveTime(), now);
    EXPECT_EQ(processes.stops, 1);
    EXPECT_EQ(views.released, 1);
    EXPECT_EQ(processes.stopAll, 0) << "start-up arms the jobs itself";

    // A delivery of a new day on channel 2.
    auto delivery = std::make_unique<ProgramsDelivery>();
    // Three days after the first lies beyond the generated ones, so the new programme does not
    // meet an existing one.
    const std::time_t newDay = AddDays(firstDay, 3);
    delivery->newTopics.push_back(
        std::make_unique<CKdTopic>(newDay, At(newDay, 9, 0), 0, W("Утро"), 2, kFixtureExpert, false, false));
    // Cleared so that the flag found below can only come from the delivery.
    document.SetModified(false);
    // The delivery is moved into the document and must not be used by the test afterwards.
    document.ReceivePrograms(std::move(delivery), nullptr);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(views.refreshed, 1u);
    EXPECT_EQ(alerts.newPrograms, 1);
    EXPECT_EQ(alerts.addedTopics, 1u);
    EXPECT_EQ(document.GetDatabase()->Topics().size(), 10u * 3 * 6 + 1);
    EXPECT_EQ(FindBrokenInvariant(*document.GetDatabase()), "");

    // The next download time is saved inside the database file, which is checked through the
    // second fixture.
    document.SetNextDownloadTime(At(firstDay, 14, 0));
    ASSERT_TRUE(document.OnSaveDocument(path));
    EXPECT_FALSE(document.IsModified());

    // A fixture with its own folder, application and document; what it shows of the first one can
    // have come only through the file.
    kd::test::DocumentFixture other;
    ASSERT_TRUE(other.document.OnOpenDocument(path));
    EXPECT_EQ(other.document.GetNextDownloadTime(), At(firstDay, 14, 0));
    EXPECT_EQ(other.document.GetDatabase()->Topics().size(), 10u * 3 * 6 + 1);
    const std::string again = other.PathOf("again.kdm");
    ASSERT_TRUE(other.document.OnSaveDocument(again));
    // Writing what was just read gives the same bytes, so neither reading nor writing drops or
    // reorders anything.
    EXPECT_EQ(ReadText(DiskPath(path)), ReadText(other.DiskPath(again)));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CKdDocumentTest, RefusedFileKeepsTheOpenDatabase)
{
    const std::string open = WriteGenerated("open.kdm");
    Open(open);
    // Set so that a refused file which cleared the flag on its way would be noticed.
    document.SetModified(true);
    // Kept to compare addresses: the same object must stay open, not an equal one read again.
    CKdBase* const held = document.GetDatabase();

    std::string scrambled = ReadText(DiskPath(WriteGenerated("good.kdm")));
    // One flipped byte makes the checksum fail, and that is reported with the password message.
    scrambled[20] = static_cast<char>(scrambled[20] ^ 0x55);
    struct Case {
        const char* name;
        std::string bytes; // nothing written when empty
        std::string message;
    };
    const Case cases[] = {
        {"checksum fails", scrambled, "Password incorrect!!!"},
        {"not a database", "plain text, not an archive", W("Не удалось открыть документ.")},
        {"missing file", "", W("Не удалось открыть документ.")},
    };
    // Until the first check a missing file is passed over in silence, and the last case expects a
    // message box.
    document.PeriodicCheck(); // past start-up, a missing file is reported
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        const std::string path = PathOf(std::string(c.name) + ".kdm");
        if (!c.bytes.empty())
            home.Write(std::string(c.name) + ".kdm", c.bytes);
        EXPECT_FALSE(document.OnOpenDocument(path));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.message);
        EXPECT_EQ(document.GetDatabase(), held);
        // The refused path must not replace the one in use, or the next save would write the open
        // database over the refused file.
        EXPECT_EQ(document.GetPath(), open);
        EXPECT_TRUE(document.IsModified());
    }
}

TEST_F(CKdDocumentTest, MissingFileAtStartUpFailsSilently)
{
    // PeriodicCheck has not run on this document, so it still counts as starting up and shows no
    // box.
    EXPECT_FALSE(document.OnOpenDocument(PathOf("none.kdm")));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(document.GetDatabase(), nullptr);
}

TEST_F(CKdDocumentTest, EmptyFileOpensAsAnEmptyDatabase)
{
    const std::string path = PathOf("empty.kdm");
    // A file of no bytes is accepted as a database without programmes, unlike a missing file or
    // one with foreign text.
    home.Write("empty.kdm", "");
    ASSERT_TRUE(document.OnOpenDocument(path));
    ASSERT_NE(document.GetDatabase(), nullptr);
    EXPECT_TRUE(document.GetDatabase()->Topics().empty());
}

TEST_F(CKdDocumentTest, AProgrammeEndingBeforeItStartsOpensWithoutItsFinishAndIsLogged)
{
    CKdBase base;
    CKdTopic* damaged = AddTopic(base, firstDay, At(firstDay, 20, 0), 1, W("Новости"));
    // The sound programme beside the damaged one shows that the repair touches nothing else.
    AddTopic(base, firstDay, At(firstDay, 21, 0), 1, W("Фильм"))->SetFinish(At(firstDay, 23, 0));
    damaged->SetFinish(At(firstDay, 19, 0));
    const std::string path = Write("damaged.kdm", base);

    // The capture has to be started before the opening and is ended by GetCapturedStderr; the
    // repair is reported in the log and not in a box.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(document.OnOpenDocument(path));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("1 programme ends before it starts; its finish was dropped"), std::string::npos) << log;
    ASSERT_EQ(document.GetDatabase()->Topics().size(), 2u);
    // A finish of 0 means that none is known. The damaged one at 19:00 lay an hour before the
    // start at 20:00.
    EXPECT_EQ(document.GetDatabase()->Topics()[0]->GetFinish(), 0);
    EXPECT_EQ(document.GetDatabase()->Topics()[1]->GetFinish(), At(firstDay, 23, 0));
    // The database in memory now differs from its file, so it counts as modified and the repair
    // can be saved.
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CKdDocumentTest, ChannelsTheKernelLacksRunTheUpdateWizard)
{
    const std::string open = WriteGenerated("open.kdm", 10);
    Open(open);
    CKdBase* const held = document.GetDatabase();
    // Has channels up to 12, while the kernel knows the first 10.
    const std::string wider = WriteGenerated("wider.kdm", 12);

    // Cancelled, and finished without the channels: refused.
    wizards.update = [](CKdKernel&) { return false; };
    EXPECT_FALSE(document.OnOpenDocument(wider));
    EXPECT_TRUE(app.IsStartupCancelled());
    EXPECT_TRUE(boxes.Boxes().empty());

    // The wizard claims success but adds no channel. The document has to look at the kernel again
    // and not rely on the answer.
    wizards.update = [](CKdKernel&) { return true; };
    EXPECT_FALSE(document.OnOpenDocument(wider));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0], (kd::test::RecordingMessageBox::Shown {W("Просмотр базы данных невозможен!"), 16}));
    EXPECT_EQ(document.GetDatabase(), held);

    // Finished with the channels now known: opened.
    wizards.update = [](CKdKernel& kernel) {
        for (std::uint16_t id : {11, 12})
            kernel.GetChannels().push_back(std::make_unique<CKdChannel>(id, 1, "more", std::vector<std::uint16_t> {}, 0, 0));
        return true;
    };
    EXPECT_TRUE(document.OnOpenDocument(wider));
    // The old database may be gone by now; held is compared as an address and must not be
    // followed.
    EXPECT_NE(document.GetDatabase(), held);
    // One run for each of the three attempts.
    EXPECT_EQ(wizards.updateRuns, 3);
}

// The run state stored with a file reaches the kernel only with the file.
TEST_F(CKdDocumentTest, RefusedFileLeavesTheKernelsRunState)
{
    CKdExpert& expert = *kernel->GetExperts().front();
    const auto setTimes = [&](std::time_t lastData, std::time_t notBefore) {
        expert.SetLastDataTime(lastData);
        expert.SetStoredNotBefore(notBefore);
    };
    // These times go into wider.kdm as it is written. The kernel then gets later ones, so that the
    // file's times and the kernel's can be told apart.
    setTimes(At(firstDay, 9, 0), At(firstDay, 10, 0));
    const std::string wider = WriteGenerated("wider.kdm", 12);
    // open.kdm is written with these same times, so opening it leaves the kernel at 11:00 and
    // 12:00.
    setTimes(At(firstDay, 11, 0), At(firstDay, 12, 0));
    Open(WriteGenerated("open.kdm", 10));

    // Covers both ways to be refused: a cancelled wizard, and a finished one that left the
    // channels out. Had the file's times been applied while reading, 9:00 and 10:00 would show
    // here.
    for (const bool finished : {false, true}) {
        wizards.update = [finished](CKdKernel&) { return finished; };
        EXPECT_FALSE(document.OnOpenDocument(wider));
        EXPECT_EQ(expert.GetLastDataTime(), At(firstDay, 11, 0));
        EXPECT_EQ(expert.GetStoredNotBefore(), At(firstDay, 12, 0));
    }

    wizards.update = [](CKdKernel& kernel) {
        for (std::uint16_t id : {11, 12})
            kernel.GetChannels().push_back(std::make_unique<CKdChannel>(id, 1, "more", std::vector<std::uint16_t> {}, 0, 0));
        return true;
    };
    // Now the file is accepted, and its 9:00 and 10:00 replace the later times of the kernel.
    EXPECT_TRUE(document.OnOpenDocument(wider));
    EXPECT_EQ(expert.GetLastDataTime(), At(firstDay, 9, 0));
    EXPECT_EQ(expert.GetStoredNotBefore(), At(firstDay, 10, 0));
}

TEST_F(CKdDocumentTest, FailedSaveLeavesThePreviousFile)
{
    const std::string path = WriteGenerated("base.kdm");
    Open(path);
    const std::string before = ReadText(DiskPath(path));
    document.SetModified(true);
    // A marker: a failed save must not count as a save, so 1000 has to be there at the end.
    app.SetLastSaveTime(1000);

    // 2 to the power of 40 does not fit, so the saving fails for a reason inside the data, while
    // the path itself is good.
    document.SetNextDownloadTime(std::time_t {1} << 40); // beyond the 32 bits stored
    EXPECT_FALSE(document.OnSaveDocument(path));
    // Here the data no longer matters, as the folder does not exist; the message is a different
    // one.
    EXPECT_FALSE(document.OnSaveDocument(PathOf("no such folder/base.kdm")));
    const std::vector<kd::test::RecordingMessageBox::Shown> expected {
        {W("Не удалось сохранить документ."), kMbIconExclamation}, {W("Недопустимое имя файла."), kMbIconExclamation}};
    EXPECT_EQ(boxes.Boxes(), expected);
    EXPECT_EQ(ReadText(DiskPath(path)), before);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(app.GetLastSaveTime(), 1000);
    // Nothing but the database and folders may remain, so a half-written file beside it would be
    // named here.
    for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
        EXPECT_TRUE(entry.path() == DiskPath(path) || entry.is_directory()) << "left behind: " << entry.path();
}

TEST_F(CKdDocumentTest, SaveModifiedAsksOnlyWhenModified)
{
    const std::string path = WriteGenerated("base.kdm");
    Open(path);
    document.SetModified(false);
    EXPECT_TRUE(document.SaveModified());
    EXPECT_TRUE(boxes.Boxes().empty());

    struct Case {
        const char* name;
        int answer;
        bool breakSave;
        bool result, saved;
    };
    const Case cases[] = {
        {"yes saves", kIdYes, false, true, true},
        {"no closes unsaved", kIdNo, false, true, false},
        {"cancel keeps open", kIdCancel, false, false, false},
        {"a failed save keeps open", kIdYes, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        // Removed so that the file exists afterwards only if this case has saved it.
        std::filesystem::remove(DiskPath(path));
        document.SetModified(true);
        // The time that cannot be stored makes the save fail; 0 makes it storable again for the
        // other cases.
        document.SetNextDownloadTime(c.breakSave ? std::time_t {1} << 40 : 0);
        boxes.QueueAnswer(c.answer);
        EXPECT_EQ(document.SaveModified(), c.result);
        // The question is the first box. A failed save adds one of its own, so the count is not
        // fixed at one.
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_EQ(boxes.Boxes()[0],
                  (kd::test::RecordingMessageBox::Shown {
                      W("В базу телепередач были внесены изменения. Сохранить её перед выходом?"), kMbYesNoCancel}));
        EXPECT_EQ(std::filesystem::exists(DiskPath(path)), c.saved);
    }
}

TEST_F(CKdDocumentTest, NewDatabaseWizard)
{
    const std::string open = WriteGenerated("Open.kdm");
    Open(open);
    CKdBase* const held = document.GetDatabase();

    // Cancelled.
    EXPECT_FALSE(document.OnNewDocument());
    EXPECT_TRUE(app.IsStartupCancelled());
    EXPECT_EQ(views.restored, 1);

    // The open database's path in other letters: nothing changes.
    wizards.create = [this](DocumentWizards::NewDatabase& choice) {
        // The path differs from the open one only in the case of its letters and is taken for the
        // same file. Going on would replace the open database with an empty one.
        choice.path = PathOf("OPEN.KDM");
        return true;
    };
    const std::string before = ReadText(DiskPath(open));
    EXPECT_FALSE(document.OnNewDocument());
    EXPECT_EQ(document.GetDatabase(), held);
    EXPECT_EQ(ReadText(DiskPath(open)), before);
    EXPECT_EQ(views.restored, 2);

    // A new database with one subscribed channel.
    kernel->GetExperts()[0]->SetNotBefore(now + 600);
    kernel->GetExperts()[0]->SetLastDataTime(now - 600);
    // Takes the document past its start-up, after which changing the database stops and starts the
    // jobs, counted below.
    document.PeriodicCheck();
    wizards.create = [this](DocumentWizards::NewDatabase& choice) {
        choice.path = PathOf("new.kdm");
        choice.database->Locales().push_back(std::make_unique<CKdLocale>(3, W("Третий"), 0, true, 1));
        return true;
    };
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.GetPath(), PathOf("new.kdm"));
    EXPECT_NE(document.GetDatabase(), held);
    // The new database is written to disk at once, which is why it does not count as modified.
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "new.kdm"));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(kernel->GetExperts()[0]->GetNotBefore(), 0);
    EXPECT_EQ(kernel->GetExperts()[0]->GetLastDataTime(), 0);
    EXPECT_EQ(processes.stopAll, 1);
    EXPECT_EQ(processes.startAll, 1);

    // Opening an existing file from the wizard.
    wizards.create = [open](DocumentWizards::NewDatabase& choice) {
        choice.path = open;
        choice.openExisting = true;
        return true;
    };
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.GetPath(), open);
    EXPECT_EQ(document.GetDatabase()->Topics().size(), 10u * 3 * 6);
}

TEST_F(CKdDocumentTest, SourceTimesFollowTheLoadedFiles)
{
    Open(WriteGenerated("base.kdm"));
    const std::shared_ptr<CKdExpert> expert = kernel->GetExperts()[0];
    struct Case {
        const char* name;
        bool covered;
        std::time_t notBefore, retry, stamp;
        std::time_t expectedNotBefore, expectedStamp;
    };
    const std::time_t later = now + 3600;
    // A retry time of 0 means that none was given. One that has passed, now - 5, is replaced by
    // now plus the default pause of 10 minutes; one still ahead is taken as it is, unless the
    // expert already waits longer.
    const Case cases[] = {
        {"retry time passed: now plus the retry pause", true, 0, now - 5, 0, now + 10 * 60, 0},
        {"retry time ahead is taken", true, 0, later, 0, later, 0},
        {"a later not-before time stays", true, later + 1, later, 0, later + 1, 0},
        {"a newer source stamp is taken", true, 0, 0, now - 60, 0, now - 60},
        {"an uncovered file changes nothing", false, 0, later, now - 60, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both copies of the not-before time start out equal and must still agree after the
        // update, as the checks below show.
        expert->SetNotBefore(c.notBefore);
        expert->SetStoredNotBefore(c.notBefore);
        expert->SetLastDataTime(0);
        document.SetModified(false);
        LoadedSourceTimes record;
        record.expertId = kFixtureExpert;
        record.periodCovered = c.covered;
        record.retryTime = c.retry;
        record.sourceStamp = c.stamp;
        EXPECT_TRUE(document.UpdateSourceTimes({record}));
        EXPECT_EQ(expert->GetNotBefore(), c.expectedNotBefore);
        EXPECT_EQ(expert->GetStoredNotBefore(), c.expectedNotBefore);
        EXPECT_EQ(expert->GetLastDataTime(), c.expectedStamp);
        // The document becomes modified when a time has really changed. In the third and fifth
        // cases nothing moves, so it stays unmodified although the call returns true.
        EXPECT_EQ(document.IsModified(), c.expectedNotBefore != c.notBefore || c.expectedStamp != 0);
    }
}

TEST_F(CKdDocumentTest, DubiousProgrammesOfAWeekStartOnMonday)
{
    CKdBase base;
    base.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый"), 0, true, 1));
    // Day 0 is the Monday, so the loop lays out nine programmes: the whole week from 0 to 6 and a
    // day on either side.
    for (int d = -1; d <= 7; ++d) // Sunday before to Monday after
        AddTopic(base, AddDays(firstDay, d), At(AddDays(firstDay, d), 10, 0), 1, W("Передача"));
    Open(Write("week.kdm", base));

    // Gives the remaining days as distances from the Monday, counting 86400 seconds to a day.
    const auto days = [this] {
        std::vector<long> left;
        for (const auto& topic : document.GetDatabase()->Topics())
            left.push_back((topic->GetDay() - firstDay) / 86400);
        return left;
    };
    // Returns null when the day has no programme. The calls below use the result at once, so they
    // ask for days that are still there.
    const auto topicOn = [this](int day) {
        for (const auto& topic : document.GetDatabase()->Topics())
            if (topic->GetDay() == AddDays(firstDay, day))
                return topic.get();
        return static_cast<CKdTopic*>(nullptr);
    };
    // With 0 as the second argument just the day of the programme goes. The programme passed in is
    // among those removed, so the reference must not be used afterwards.
    document.DeleteDubiousPrograms(*topicOn(2), 0, false);
    EXPECT_EQ(days(), (std::vector<long> {-1, 0, 1, 3, 4, 5, 6, 7}));
    // With 1 the week goes. Day 6 is its Sunday, so days 0 to 6 are removed; a week starting on
    // Sunday would have left days 0 to 5 in place.
    document.DeleteDubiousPrograms(*topicOn(6), 1, false); // a Sunday
    EXPECT_EQ(days(), (std::vector<long> {-1, 7}));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(FindBrokenInvariant(*document.GetDatabase()), "");
}

class PeriodicCheckTest : public CKdDocumentTest {
protected:
    // The database of one channel holding the programme.
    CKdTopic* OpenWith(std::time_t start, std::time_t finish, std::uint8_t mark, std::uint8_t flags = 0)
    {
        CKdBase base;
        base.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый"), 0, true, 1));
        // The programme day begins at 05:00: a start at 02:00 less five hours falls on the evening
        // before and is filed under that day.
        CKdTopic* topic = AddTopic(base, MakeDayValue(start - 5 * 3600), start, 1, W("Кино"));
        topic->SetFinish(finish);
        topic->SetFlags(flags);
        topic->SetMark(mark);
        // A programme with mark 1 has to stand in the list of reminders as well as carry the mark.
        if (mark == 1)
            base.Reminders().push_back(topic);
        [&] { Open(Write("remind.kdm", base)); }();
        return document.GetDatabase()->Topics().front().get();
    }
};

TEST_F(PeriodicCheckTest, BeforeStartReminders)
{
    // The morning reminders are switched off so that they cannot add to the count.
    Setting(rs::RemindAtMorning, 0);
    struct Case {
        const char* name;
        int startMinutes; // from now
        int finishMinutes; // from now; 0 none
        bool due;
    };
    // The window reaches from one hour back to RemindMinutes ahead, by default 10, with the tenth
    // minute included. A known finish that has passed ends it early: a programme begun 30 minutes
    // ago and over a minute ago is left out.
    const Case cases[] = {
        {"started 59 minutes ago", -59, 0, true},
        {"started 61 minutes ago", -61, 0, false},
        {"starts in exactly RemindMinutes", 10, 0, true},
        {"starts a minute later", 11, 0, false},
        {"already finished", -30, -1, false},
        {"finishes later", -30, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter runs on between cases, so it is set back before each one.
        alerts.reminders = 0;
        OpenWith(now + c.startMinutes * 60, c.finishMinutes == 0 ? 0 : now + c.finishMinutes * 60, 1);
        document.PeriodicCheck();
        EXPECT_EQ(alerts.reminders, c.due ? 1 : 0);
    }
}

TEST_F(PeriodicCheckTest, MorningReminders)
{
    // The reminders before the start are switched off, leaving those of the morning to be counted.
    Setting(rs::RemindBefore, 0);
    const std::time_t evening = At(firstDay, 21, 0);
    struct Case {
        const char* name;
        int checkHour, checkMinute;
        std::uint8_t mark, flags;
        bool due;
    };
    // The stored midnight of 11 March plus 4 hours is 07:00 in Moscow.
    const Case cases[] = {
        {"a reminder of today at once", 5, 10, 1, 0, true},
        {"mark 5 before the fourth hour", 6, 59, 5, 0, false},
        {"mark 5 from the fourth hour", 7, 0, 5, 0, true},
        {"mark 6", 7, 0, 6, 0, true},
        {"an excluded programme", 7, 0, 6, CKdTopic::kExcluded, false},
        {"mark 2", 7, 0, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.reminders = 0;
        // Opening the file anew lets the next case remind again, although the cases share the same
        // day.
        OpenWith(evening, 0, c.mark, c.flags);
        now = At(firstDay, c.checkHour, c.checkMinute);
        document.PeriodicCheck();
        EXPECT_EQ(alerts.reminders, c.due ? 1 : 0);
        // Once a day: the next check of the day has its last check today.
        now += 30;
        document.PeriodicCheck();
        EXPECT_EQ(alerts.reminders, c.due ? 1 : 0);
    }
}

TEST_F(PeriodicCheckTest, AutoSaveAndExports)
{
    const std::string path = WriteGenerated("base.kdm");
    Open(path);
    // The opening counts as the last save, and the 60 minutes run from here.
    const std::time_t opened = now;
    // Removed so that its return shows the moment of the automatic save.
    std::filesystem::remove(DiskPath(path));

    // One minute short of the duration: the check runs and is noted, but nothing is saved.
    now = opened + 59 * 60;
    document.PeriodicCheck();
    EXPECT_FALSE(std::filesystem::exists(DiskPath(path)));
    EXPECT_TRUE(document.IsFirstCheckDone());
    EXPECT_EQ(document.GetLastCheckTime(), now);

    now = opened + 60 * 60;
    document.PeriodicCheck();
    EXPECT_TRUE(std::filesystem::exists(DiskPath(path)));
    EXPECT_EQ(app.GetLastSaveTime(), now);

    // A failed save keeps the last save time, so the next check tries again.
    const std::time_t saved = now;
    now += 61 * 60;
    // Makes the save fail, as the time does not fit into the file.
    document.SetNextDownloadTime(std::time_t {1} << 40);
    document.PeriodicCheck();
    // Had the failure moved the time on, the next attempt would wait another hour.
    EXPECT_EQ(app.GetLastSaveTime(), saved);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    // Three checks were made and each one looked after the exports, whether or not it saved and
    // even when the save failed.
    EXPECT_EQ(processes.exports, 3);
}

} // namespace
