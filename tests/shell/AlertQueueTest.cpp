// The alert queue: raising with one sound per flag, the sound files, the
// pending new-programme notices and their subscription filter, reminders,
// the order of the alert windows and the tray icon with its blink.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "core/CKdTopic.h"
#include "core/CKdUpdate.h"
#include "core/RegistrySettings.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/sound/SoundPlayer.h"
#include "shell/AlertQueue.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/TestText.h"

namespace rs = RegistrySettings;

namespace {

using kd::test::W;

using RecordingSounds = kd::test::RecordingSoundPlayer;

using Updates = std::vector<std::unique_ptr<CKdUpdate>>;

// Makes one notice per listed channel, in list order and with duplicates kept, for one shared day;
// 86400 is one day after the epoch in seconds. The result needs a named variable before it goes to
// RaiseNewPrograms, which takes over the notices and leaves that vector empty.
Updates Notices(std::initializer_list<std::uint16_t> channels, std::time_t day = 86400)
{
    Updates updates;
    for (const std::uint16_t channel : channels)
        updates.push_back(std::make_unique<CKdUpdate>(day, channel));
    return updates;
}

// The database knows channels 1, 3 and 12000 as subscribed and 2 as not; channel 4, used below, is
// absent. The framework builds a new fixture for each test, so settings, flags and recorded sounds
// start afresh.
class AlertQueueTest : public ::testing::Test {
protected:
    AlertQueueTest()
    {
        // Channel 2 is not subscribed; 12000 lies beyond any table of channel ids.
        for (const auto& [channel, subscribed] : {std::pair {1, true}, {2, false}, {3, true}, {12000, true}})
            database.Locales().push_back(std::make_unique<CKdLocale>(static_cast<std::uint16_t>(channel),
                                                                     "C" + std::to_string(channel), 0, subscribed,
                                                                     channel));
        // The store is still empty here, so the queue starts from default settings. Tests that
        // change the blink switch call this again, while the sound, enable, beep and pop-up values
        // take effect without it.
        queue.LoadSettings();
    }

    // An hour-long topic from 86400 to 90000. Topics made here differ in the source alone, which
    // is what the tests of the collected source ids compare.
    CKdTopic Topic(std::uint32_t source) { return CKdTopic(86400, 86400 + 3600, 0, "T", 1, source, false, false); }

    // Returns true when the flag was newly set, false when it was already set or nothing was left
    // to announce. The notices are local, so those the queue does not take are gone on return.
    bool RaisePrograms(std::initializer_list<std::uint16_t> channels, const std::vector<CKdTopic*>& added = {})
    {
        Updates updates = Notices(channels);
        return queue.RaiseNewPrograms(updates, added, &database);
    }

    // Raises every alert of the mask, with notices for the new programmes.
    void RaiseAll(std::uint8_t mask)
    {
        // Bits are handled independently, so a mask may combine them; 0x1F raises the five alerts.
        // This relies on the enable switches being on, as they are with an empty store. The data
        // raised here (channel 1, version 2.0, advice time 100) is what later assertions build on.
        if (mask & AlertQueue::kNewPrograms)
            RaisePrograms({1});
        if (mask & AlertQueue::kNewChannels)
            queue.RaiseNewChannels();
        if (mask & AlertQueue::kReminder)
            queue.RaiseReminder(false);
        if (mask & AlertQueue::kNewVersion)
            queue.RaiseNewVersion("2.0");
        if (mask & AlertQueue::kNewAdvices)
            queue.RaiseNewAdvices({100});
    }

    // The same path twice: as the queue is given it, and as the player must receive it, in UTF-8.
    // Comparing with the second shows that the queue converts the path.
    const std::string folder = W("/opt/kd/Звуки/");
    const std::string folderUtf8 = "/opt/kd/Звуки/";
    kd::MemorySettingsStore store;
    RecordingSounds sounds;
    // Members are initialised in the order of declaration, so the store, the sounds and the folder
    // must stay above the queue that is built from them.
    AlertQueue queue {store, sounds, folder};
    CKdBase database;
};

// Ties an event's settings to its flag and to the call that raises it, so one test body serves the
// five events. The call returns whether the flag was newly set.
struct EventCase {
    const char* name;
    rs::AlertEvent event;
    AlertQueue::Flag flag;
    std::function<bool()> raise;
};

TEST_F(AlertQueueTest, EachEventRaisesOnceWithItsSoundAndObeysItsSwitch)
{
    const EventCase cases[] = {
        {"programs", rs::kProgramsAlert, AlertQueue::kNewPrograms, [this] { return RaisePrograms({1}); }},
        {"channels", rs::kChannelsAlert, AlertQueue::kNewChannels, [this] { return queue.RaiseNewChannels(); }},
        {"reminder", rs::kReminderAlert, AlertQueue::kReminder, [this] { return queue.RaiseReminder(false).raised; }},
        {"version", rs::kVersionsAlert, AlertQueue::kNewVersion, [this] { return queue.RaiseNewVersion("2.0"); }},
        {"advices", rs::kAdvicesAlert, AlertQueue::kNewAdvices, [this] { return queue.RaiseNewAdvices({7}); }},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a stored sound and a switched-off event behind. Wiping the
        // section, the flags and the recording lets the sound count below start from zero again.
        store.DeleteSection("Settings");
        queue.ClearAll();
        sounds.played.clear();

        // The default file of the sounds folder, once while the flag stays set.
        EXPECT_TRUE(c.raise());
        EXPECT_FALSE(c.raise());
        EXPECT_EQ(queue.GetFlags(), c.flag);
        // Stops the test before the index below if nothing was played.
        ASSERT_EQ(sounds.played.size(), 1u);
        EXPECT_EQ(sounds.played[0], folderUtf8 + std::string(c.event.defaultSoundFile));

        // A stored file wins, handed over in UTF-8.
        queue.ClearAll();
        // Written straight to the store without LoadSettings: the sound file is looked up when the
        // alert is raised.
        c.event.sound.Write(store, W("/home/u/звонок.wav"));
        EXPECT_TRUE(c.raise());
        ASSERT_EQ(sounds.played.size(), 2u);
        EXPECT_EQ(sounds.played[1], "/home/u/звонок.wav");

        // Switched off: nothing raised, nothing played.
        queue.ClearAll();
        c.event.enable.Write(store, 0);
        EXPECT_FALSE(c.raise());
        EXPECT_EQ(queue.GetFlags(), 0);
        EXPECT_EQ(sounds.played.size(), 2u);
    }
}

TEST_F(AlertQueueTest, TwoDeliveriesPlayOneSoundAndKeepBothNotices)
{
    // Topics a and a2 share a source while b has its own. The second delivery therefore adds just
    // 0x42424242, and the ids stay in the order they first came.
    CKdTopic a = Topic(0x41414141), b = Topic(0x42424242), a2 = Topic(0x41414141);
    EXPECT_TRUE(RaisePrograms({1}, {&a}));
    // False means no new alert, not a rejected delivery: the notice for channel 3 is still queued
    // behind the one for channel 1.
    EXPECT_FALSE(RaisePrograms({3}, {&b, &a2}));

    EXPECT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(queue.GetSourceIds(), (std::vector<std::uint32_t> {0x41414141, 0x42424242}));
    EXPECT_EQ(queue.TakeNext(), AlertQueue::Window::Programs);
    // TakeNext clears the flag but leaves the notices pending. This call then hands them over with
    // their ownership and empties the queue's list.
    const Updates taken = queue.TakePendingNotices();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]->GetChannel(), 1);
    EXPECT_EQ(taken[1]->GetChannel(), 3);
    EXPECT_TRUE(queue.GetPendingNotices().empty());
}

TEST_F(AlertQueueTest, NoticesOfChannelsNotSubscribedAreDropped)
{
    // Both notices for 2 go because it is not subscribed, and 4 goes because the database does not
    // know it. 12000 and 1 remain in their incoming order, so a large channel number must not be
    // taken for an unknown one.
    Updates updates = Notices({2, 12000, 1, 4, 2});
    EXPECT_TRUE(queue.RaiseNewPrograms(updates, {}, &database));
    EXPECT_TRUE(updates.empty());
    ASSERT_EQ(queue.GetPendingNotices().size(), 2u);
    EXPECT_EQ(queue.GetPendingNotices()[0]->GetChannel(), 12000);
    EXPECT_EQ(queue.GetPendingNotices()[1]->GetChannel(), 1);

    // Nothing subscribed, or no database: nothing pending beyond what was,
    // and no alert.
    queue.ClearAll();
    EXPECT_FALSE(RaisePrograms({2, 4}));
    updates = Notices({1});
    // Without a database no channel counts as subscribed, yet the notices are still consumed.
    EXPECT_FALSE(queue.RaiseNewPrograms(updates, {}, nullptr));
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(queue.GetPendingNotices().empty());
    EXPECT_EQ(queue.GetFlags(), 0);
    // The one sound is from the first delivery; ClearAll does not touch the recorder.
    EXPECT_EQ(sounds.played.size(), 1u);
}

TEST_F(AlertQueueTest, ReminderWhileItsWindowIsOpenDoesNothing)
{
    rs::AlertTopicsBeep.Write(store, 1);
    rs::AlertTopicsPopup.Write(store, 1);

    // True says that the reminder window is open. Both effects are switched on above, so their
    // absence here comes from the open window and not from the settings.
    const AlertQueue::ReminderEffects blocked = queue.RaiseReminder(true);
    EXPECT_FALSE(blocked.raised || blocked.beep || blocked.popup);
    EXPECT_EQ(queue.GetFlags(), 0);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(sounds.beeps, 0);

    const AlertQueue::ReminderEffects first = queue.RaiseReminder(false);
    EXPECT_TRUE(first.raised && first.beep && first.popup);
    EXPECT_EQ(sounds.beeps, 1) << "one beep, not a run of them";

    // Already set: no second sound; beep and pop-up follow every reminder.
    const AlertQueue::ReminderEffects again = queue.RaiseReminder(false);
    EXPECT_FALSE(again.raised);
    EXPECT_TRUE(again.beep && again.popup);
    EXPECT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.beeps, 2);

    // Without the settings neither beep nor pop-up.
    store.DeleteSection("Settings");
    queue.ClearAll();
    const AlertQueue::ReminderEffects plain = queue.RaiseReminder(false);
    EXPECT_TRUE(plain.raised);
    EXPECT_FALSE(plain.beep || plain.popup);
}

TEST_F(AlertQueueTest, WindowsComeUpInTheirOrderAndKeepTheirData)
{
    RaiseAll(0x1F);
    // Raising while the flag is set still updates the data: the version text is replaced by 2.1,
    // while the advice times are appended to the 100 from RaiseAll.
    queue.RaiseNewVersion("2.1");
    queue.RaiseNewAdvices({200, 300});
    EXPECT_EQ(queue.GetVersionText(), "2.1") << "stored while the flag was set";
    EXPECT_EQ(queue.GetAdviceTimes(), (std::vector<std::uint32_t> {100, 200, 300}));

    // The order is fixed and does not follow the raising: RaiseAll raises the programmes first,
    // yet the reminder comes out first. Once the flags are used up, TakeNext gives None.
    const AlertQueue::Window expected[] = {AlertQueue::Window::Reminder, AlertQueue::Window::Channels,
                                           AlertQueue::Window::Programs, AlertQueue::Window::Advices,
                                           AlertQueue::Window::Version,  AlertQueue::Window::None};
    for (const AlertQueue::Window window : expected)
        EXPECT_EQ(queue.TakeNext(), window);
    EXPECT_EQ(queue.GetFlags(), 0);

    // Taking a flag raises it anew with its sound.
    sounds.played.clear();
    EXPECT_TRUE(queue.RaiseNewChannels());
    EXPECT_EQ(sounds.played.size(), 1u);
}

TEST_F(AlertQueueTest, ClearingForgetsFlagsAndWhatTheyCarried)
{
    RaiseAll(0x1F);
    queue.ClearNewChannels();
    // Clearing the channels removes that one bit and leaves the other four set.
    EXPECT_EQ(queue.GetFlags(), 0x1F & ~AlertQueue::kNewChannels);

    queue.ClearAll();
    EXPECT_EQ(queue.GetFlags(), 0);
    EXPECT_TRUE(queue.GetPendingNotices().empty());
    EXPECT_TRUE(queue.GetSourceIds().empty());
    EXPECT_TRUE(queue.GetAdviceTimes().empty());
    EXPECT_TRUE(queue.GetVersionText().empty());
    EXPECT_EQ(queue.TakeNext(), AlertQueue::Window::None);
}

TEST_F(AlertQueueTest, TrayIconFollowsTheFirstAlertInItsOrder)
{
    struct Case {
        std::uint8_t flags;
        bool processing;
        bool stopped;
        int icon;
        std::string tip;
    };
    // Processing outranks alerts, and alerts outrank the stopped state, which shows just when no
    // flag is set. The order among alerts differs from that of the windows: the tray puts
    // programmes before channels and a new version before advices, while TakeNext does the reverse
    // in both pairs.
    const Case cases[] = {
        {0, false, false, TrayIcons::kRunning, "Kadrum"},
        {0, false, true, TrayIcons::kStopped, "Kadrum"},
        {0x1F, true, true, TrayIcons::kBusy, W("Kadrum обрабатывает данные!")},
        {0x1F, false, false, TrayIcons::kReminder, W("Kadrum напоминает о передачах!")},
        {AlertQueue::kNewPrograms | AlertQueue::kNewChannels | AlertQueue::kNewVersion, false, true,
         TrayIcons::kNewPrograms, W("Kadrum получил новые телепрограммы!")},
        {AlertQueue::kNewChannels | AlertQueue::kNewAdvices, false, false, TrayIcons::kNewChannels,
         W("Kadrum обнаружил новые телеканалы!")},
        {AlertQueue::kNewVersion | AlertQueue::kNewAdvices, false, false, TrayIcons::kNewVersion,
         W("Вышла новая версия Kadrum!")},
        {AlertQueue::kNewAdvices, false, true, TrayIcons::kNewAdvices, W("Kadrum обнаружил свежие рекомендации!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        queue.ClearAll();
        RaiseAll(c.flags);
        // ClearAll is not relied on to reset this state, so it is set for each case after the
        // alerts are raised.
        queue.SetProcessing(c.processing);
        ASSERT_EQ(queue.GetFlags(), c.flags);
        EXPECT_EQ(queue.GetTrayState(c.stopped), (TrayIconState {c.icon, c.tip}));

        // The off phase of the blink shows the plain icon for alerts only.
        queue.OnBlinkTick();
        // A busy icon stays steady even with the five flags set, and so do the running and stopped
        // icons. The tip does not change with the blink.
        const bool alert = c.flags != 0 && !c.processing;
        EXPECT_EQ(queue.GetTrayState(c.stopped).icon, alert ? TrayIcons::kPlain : c.icon);
        EXPECT_EQ(queue.GetTrayState(c.stopped).tip, c.tip);
        // Two ticks make a full cycle, so each case leaves the phase as it found it for the next
        // one.
        queue.OnBlinkTick();
        EXPECT_EQ(queue.GetTrayState(c.stopped).icon, c.icon);
    }
}

TEST_F(AlertQueueTest, BlinkTicksAskForUpdatesOnlyWithAlertsAndStopWhenBlinkingIsOff)
{
    EXPECT_FALSE(queue.OnBlinkTick());
    queue.RaiseNewChannels();
    // The idle tick above has already turned the phase, so this second one brings it back to the
    // shown half, which the next assertion needs.
    EXPECT_TRUE(queue.OnBlinkTick());
    ASSERT_EQ(queue.GetTrayState(false).icon, TrayIcons::kNewChannels);

    queue.OnBlinkTick();
    ASSERT_EQ(queue.GetTrayState(false).icon, TrayIcons::kPlain);
    // Blinking is switched off while the plain icon shows, the moment at which an alert could stay
    // hidden. Several ticks in a row then show that the phase no longer matters, though a tick
    // still asks for an update while an alert is set.
    rs::AlertAllBlink.Write(store, 0);
    queue.LoadSettings();
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_TRUE(queue.OnBlinkTick());
        EXPECT_EQ(queue.GetTrayState(false).icon, TrayIcons::kNewChannels) << "tick " << tick;
    }
}

} // namespace
