/*
 * Collects events as bits in flags_, with their data in separate members, and turns the bits into
 * windows to open and a tray icon. The Raise methods store the data first and then go through
 * Raise, which checks the event's switch and plays the sound. TakeNext clears one bit per call,
 * while the data stays until it is taken or cleared separately. Blink ticks change only the phase
 * that GetTrayState reads.
 */
#include "shell/AlertQueue.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "core/CKdTopic.h"
#include "core/CKdUpdate.h"
#include "core/RegistrySettings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/text/Cp1251.h"

namespace {

const std::string kTipPlain = "Kadrum";
const std::string kTipBusy = kd::Utf8ToCp1251("Kadrum обрабатывает данные!");
const std::string kTipReminder = kd::Utf8ToCp1251("Kadrum напоминает о передачах!");
const std::string kTipNewPrograms = kd::Utf8ToCp1251("Kadrum получил новые телепрограммы!");
const std::string kTipNewChannels = kd::Utf8ToCp1251("Kadrum обнаружил новые телеканалы!");
const std::string kTipNewVersion = kd::Utf8ToCp1251("Вышла новая версия Kadrum!");
const std::string kTipNewAdvices = kd::Utf8ToCp1251("Kadrum обнаружил свежие рекомендации!");

// The channels subscribed in the database. A set rather than a table by
// channel id: ids come from downloaded data and need not fit any table.
std::set<std::uint16_t> SubscribedChannels(const CKdBase* database)
{
    std::set<std::uint16_t> channels;
    // Without a database nothing counts as subscribed, so RaiseNewPrograms drops all the notices
    // it is given.
    if (database == nullptr)
        return channels;
    for (const auto& locale : database->Locales())
        if (locale->IsSubscribed())
            channels.insert(locale->GetChannel());
    return channels;
}

} // namespace

AlertQueue::AlertQueue(kd::SettingsStore& settings, kd::SoundPlayer& sounds, std::string soundsFolder)
    : settings_(settings), sounds_(sounds), soundsFolder_(std::move(soundsFolder))
{
}

void AlertQueue::LoadSettings() { allBlink_ = RegistrySettings::AlertAllBlink.IsOn(settings_); }

bool AlertQueue::Raise(Flag flag, const RegistrySettings::AlertEvent& event)
{
    // A flag that is already set gives false as well, so false does not mean that the alert is
    // switched off.
    if (!event.enable.IsOn(settings_) || (flags_ & flag) != 0)
        return false;
    flags_ |= flag;
    sounds_.Play(kd::Cp1251ToUtf8(RegistrySettings::AlertSoundFile(settings_, event, soundsFolder_)));
    return true;
}

bool AlertQueue::RaiseNewPrograms(std::vector<std::unique_ptr<CKdUpdate>>& updates,
                                  const std::vector<CKdTopic*>& added, const CKdBase* database)
{
    const std::set<std::uint16_t> subscribed = SubscribedChannels(database);
    // Null entries are skipped; the notices that match change owner here.
    for (auto& update : updates)
        if (update && subscribed.contains(update->GetChannel()))
            pending_.push_back(std::move(update));
    // Destroys the notices that were not moved out above.
    updates.clear();

    // The ids are gathered even when no notice is pending. The search keeps them in order of
    // arrival: sources 7, 3, 7 are stored as 7, 3.
    for (const CKdTopic* topic : added) {
        if (topic == nullptr)
            continue;
        const std::uint32_t source = topic->GetSource();
        if (std::find(sourceIds_.begin(), sourceIds_.end(), source) == sourceIds_.end())
            sourceIds_.push_back(source);
    }

    // Looks at everything pending, so notices left from an earlier call can raise the flag even
    // when this call added none.
    if (pending_.empty())
        return false;
    return Raise(kNewPrograms, RegistrySettings::kProgramsAlert);
}

bool AlertQueue::RaiseNewChannels() { return Raise(kNewChannels, RegistrySettings::kChannelsAlert); }

AlertQueue::ReminderEffects AlertQueue::RaiseReminder(bool reminderWindowOpen)
{
    ReminderEffects effects;
    // Raise checks the switch too, but its false could also mean that the flag was already set;
    // testing it here keeps beep and popup from following a switched-off reminder.
    if (reminderWindowOpen || !RegistrySettings::kReminderAlert.enable.IsOn(settings_))
        return effects;
    effects.raised = Raise(kReminder, RegistrySettings::kReminderAlert);
    // One beep: a long run of beeps would hold the user-interface thread.
    if (RegistrySettings::AlertTopicsBeep.IsOn(settings_)) {
        sounds_.Beep();
        effects.beep = true;
    }
    effects.popup = RegistrySettings::AlertTopicsPopup.IsOn(settings_);
    return effects;
}

bool AlertQueue::RaiseNewVersion(std::string version)
{
    // A later version replaces the text, whereas advice times add up.
    versionText_ = std::move(version);
    return Raise(kNewVersion, RegistrySettings::kVersionsAlert);
}

bool AlertQueue::RaiseNewAdvices(const std::vector<std::uint32_t>& times)
{
    adviceTimes_.insert(adviceTimes_.end(), times.begin(), times.end());
    return Raise(kNewAdvices, RegistrySettings::kAdvicesAlert);
}

AlertQueue::Window AlertQueue::TakeNext()
{
    static constexpr std::pair<Flag, Window> kOrder[] = {
        {kReminder, Window::Reminder}, {kNewChannels, Window::Channels}, {kNewPrograms, Window::Programs},
        {kNewAdvices, Window::Advices}, {kNewVersion, Window::Version},
    };
    // With reminder and new programmes both set (flags 5), the first call returns Reminder and
    // leaves 1, the second returns Programs and leaves 0.
    for (const auto& [flag, window] : kOrder) {
        if ((flags_ & flag) != 0) {
            flags_ &= static_cast<std::uint8_t>(~flag);
            return window;
        }
    }
    return Window::None;
}

// Leaves the new-programmes flag as it is; that is cleared by TakeNext or ClearAll.
std::vector<std::unique_ptr<CKdUpdate>> AlertQueue::TakePendingNotices() { return std::exchange(pending_, {}); }

void AlertQueue::ClearNewChannels() { flags_ &= static_cast<std::uint8_t>(~kNewChannels); }

void AlertQueue::ClearAll()
{
    // The processing state and the blink phase are not alerts and stay as they are.
    flags_ = 0;
    pending_.clear();
    sourceIds_.clear();
    adviceTimes_.clear();
    versionText_.clear();
}

bool AlertQueue::OnBlinkTick()
{
    // Setting true while blinking is off also repairs a phase that was on the plain icon when the
    // setting changed.
    blinkPhase_ = allBlink_ ? !blinkPhase_ : true;
    return flags_ != 0;
}

// The icon's order is not TakeNext's: here new programmes come before new channels.
TrayIconState AlertQueue::GetTrayState(bool processesStopped) const
{
    struct Row {
        Flag flag;
        int icon;
        const std::string& tip;
    };
    // The first set flag in this order names the icon.
    const Row rows[] = {
        {kReminder, TrayIcons::kReminder, kTipReminder},
        {kNewPrograms, TrayIcons::kNewPrograms, kTipNewPrograms},
        {kNewChannels, TrayIcons::kNewChannels, kTipNewChannels},
        {kNewVersion, TrayIcons::kNewVersion, kTipNewVersion},
        {kNewAdvices, TrayIcons::kNewAdvices, kTipNewAdvices},
    };
    if (processing_)
        return {TrayIcons::kBusy, kTipBusy};
    // Only the icon alternates with the phase; the tip stays that of the alert.
    for (const Row& row : rows)
        if ((flags_ & row.flag) != 0)
            return {blinkPhase_ ? row.icon : TrayIcons::kPlain, row.tip};
    return {processesStopped ? TrayIcons::kStopped : TrayIcons::kRunning, kTipPlain};
}

const std::string& AlertQueue::TextOf(Window window)
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    switch (window) {
    case Window::Reminder:
        return kTipReminder;
    case Window::Channels:
        return kTipNewChannels;
    case Window::Programs:
        return kTipNewPrograms;
    case Window::Advices:
        return kTipNewAdvices;
    case Window::Version:
        return kTipNewVersion;
    case Window::None:
        break;
    }
    return none;
}
