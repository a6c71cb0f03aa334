#pragma once
// The main frame's alerts without their windows: which events are waiting to
// be shown (one flag each), what they carry until their window takes it, the
// sound each plays when it is raised, the order their windows come up in, and
// the tray icon they make, blinking every 500 ms.
//
// An event raises its flag and plays its sound only while the flag is clear
// and its switch in "Settings\General" is on, so a second delivery before the
// user looks adds to what is pending without a second sound. A flag stays set
// until its window is taken (TakeNext) or every alert is cleared.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/TrayIconState.h"

class CKdBase;
class CKdTopic;
class CKdUpdate;

namespace RegistrySettings {
struct AlertEvent;
} // namespace RegistrySettings

namespace kd {
class SettingsStore;
class SoundPlayer;
} // namespace kd

class AlertQueue {
public:
    enum Flag : std::uint8_t { kNewPrograms = 1, kNewChannels = 2, kReminder = 4, kNewVersion = 8, kNewAdvices = 0x10 };
    enum class Window { None, Reminder, Channels, Programs, Advices, Version };

    // soundsFolder: Windows-1251, ends with "/". The store and the player
    // outlive the queue.
    AlertQueue(kd::SettingsStore& settings, kd::SoundPlayer& sounds, std::string soundsFolder);

    // Reads AlertAllBlink again.
    void LoadSettings();

    // Each returns true when its flag was newly raised (and its sound played).

    // The notices of channels subscribed in the database move into the
    // pending notices, the others are dropped; `updates` ends empty. The
    // experts of the added programmes join the source ids. Nothing is raised
    // while no notice is pending.
    bool RaiseNewPrograms(std::vector<std::unique_ptr<CKdUpdate>>& updates, const std::vector<CKdTopic*>& added,
                          const CKdBase* database);
    bool RaiseNewChannels();

    // raised: the flag was newly set. beep: the simple beep was requested
    // (once; the queue did it). popup: the caller should open the main
    // window. Nothing happens while a reminder window is open or reminders
    // are switched off; beep and popup follow their settings on every
    // reminder that gets through, whether or not the flag was already set.
    struct ReminderEffects {
        bool raised = false;
        bool beep = false;
        bool popup = false;
    };
    ReminderEffects RaiseReminder(bool reminderWindowOpen);

    // The version text is kept even when nothing is raised.
    bool RaiseNewVersion(std::string version);
    // The times are appended even when nothing is raised.
    bool RaiseNewAdvices(const std::vector<std::uint32_t>& times);

    // The next window to open: the first set flag in the order reminder, new
    // channels, new programmes, new advices, new version is cleared and its
    // window named; None when no flag is set. The caller checks that no alert
    // window is open first.
    Window TakeNext();

    // The pending notices, handed over to the new-programmes window; the
    // queue keeps none.
    std::vector<std::unique_ptr<CKdUpdate>> TakePendingNotices();
    const std::vector<std::unique_ptr<CKdUpdate>>& GetPendingNotices() const { return pending_; }
    // Experts that delivered the pending new programmes, each once.
    const std::vector<std::uint32_t>& GetSourceIds() const { return sourceIds_; }
    // The new-programmes window has named them.
    void ClearSourceIds() { sourceIds_.clear(); }
    const std::vector<std::uint32_t>& GetAdviceTimes() const { return adviceTimes_; }
    const std::string& GetVersionText() const { return versionText_; }

    void ClearNewChannels();
    // Every flag, the pending notices, the source ids, the advice times and
    // the version text.
    void ClearAll();

    std::uint8_t GetFlags() const { return flags_; }

    // A merge or other long work is running: the busy icon wins.
    void SetProcessing(bool on) { processing_ = on; }
    bool IsProcessing() const { return processing_; }

    // The 500 ms blink tick: the phase toggles, or stays on the alert icon
    // while blinking is off. True when the tray icon should be updated (some
    // flag is set).
    bool OnBlinkTick();

    TrayIconState GetTrayState(bool processesStopped) const;
    // The tray tip of the alert a window shows (Windows-1251); empty for None.
    static const std::string& TextOf(Window window);

private:
    // Sets the flag and plays the event's sound when the flag was clear.
    bool Raise(Flag flag, const RegistrySettings::AlertEvent& event);

    kd::SettingsStore& settings_;
    kd::SoundPlayer& sounds_;
    const std::string soundsFolder_;

    std::uint8_t flags_ = 0;
    bool allBlink_ = true;
    // True shows the alert icon, false the plain one.
    bool blinkPhase_ = true;
    bool processing_ = false;
    std::vector<std::unique_ptr<CKdUpdate>> pending_;
    std::vector<std::uint32_t> sourceIds_;
    std::vector<std::uint32_t> adviceTimes_;
    std::string versionText_;
};
