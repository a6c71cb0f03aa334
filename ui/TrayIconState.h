#pragma once
// What the tray icon shows: one of the nine icons and its tip (Windows-1251).

#include <string>

struct TrayIconState {
    int icon;
    std::string tip;
    bool operator==(const TrayIconState&) const = default;
};

// The tray icons by resource id.
namespace TrayIcons {
inline constexpr int kPlain = 197; // the blink-off phase of every alert
inline constexpr int kRunning = 194;
inline constexpr int kStopped = 199;
inline constexpr int kNewPrograms = 195;
inline constexpr int kNewChannels = 196;
inline constexpr int kReminder = 193;
inline constexpr int kNewVersion = 198;
inline constexpr int kNewAdvices = 200;
inline constexpr int kBusy = 201;
} // namespace TrayIcons
