/*
 * Declares compile-time descriptors that tie a section and value name to a default and, for some
 * numbers, to bounds; no stored value is held here, it comes from calling Read with a store. Small
 * structs bundle descriptors that belong together, so that AlertSoundFile and DayPartMinutes can
 * serve every alert event or day bound with one piece of code. The bundles are built from
 * descriptors declared above them, so they must stay below those. Names that depend on an index or
 * serve several sections are given as plain formats or strings, and their section and default must
 * be supplied by the reader.
 */
#pragma once
// The sections and values of the program's settings store, each with its
// default, under the names every part of the program reads and writes them
// by. Numbers the program counts with carry the range they are used in
// (NumberSetting clamps on reading); times of day are minutes 0 to 1440.
//
// Numbered items put a zero-padded index into the value name; their formats
// are given here for kd::Format.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/settings/NumberSetting.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/TextSetting.h"

namespace RegistrySettings {

// As an upper bound it leaves any signed 32-bit value unchanged, so the settings that use it are
// in effect limited only from below.
inline constexpr std::int32_t kMaxNumber = std::numeric_limits<std::int32_t>::max();
// 24 * 60. As an inclusive bound it lies one past the last minute of the day, 23:59 = 1439, so a
// finish can name the midnight that ends the day.
inline constexpr std::int32_t kMinutesPerDay = 1440;

// ---- sections ----

inline constexpr std::string_view kGeneral = "Settings\\General";
// The doubled backslash is a C++ escape for a single one in the stored section name.
inline constexpr std::string_view kConnections = "Settings\\Connections";
inline constexpr std::string_view kExperts = "Settings\\Experts";
inline constexpr std::string_view kViewsGeneral = "Views\\General";
inline constexpr std::string_view kDataGrid = "Views\\DataGrid";
inline constexpr std::string_view kViewsCatalogue = "Views\\Catalogue";
// The view and export filters both count their entries under "NumFilters"; only the section keeps
// the two apart.
inline constexpr std::string_view kViewFilters = "Filters\\View";
inline constexpr std::string_view kExportFilters = "Filters\\Export";
// Both pattern sections share the value names declared further down, so a reader must choose the
// section as well as the name.
inline constexpr std::string_view kTopicPatterns = "Patterns\\Topic";
inline constexpr std::string_view kCataloguePatterns = "Patterns\\Catalogue";
inline constexpr std::string_view kDownloads = "Downloads";
inline constexpr std::string_view kBookmarks = "Bookmarks";
// One section below it per database file name.
inline constexpr std::string_view kAutoExports = "AutoExports";
inline constexpr std::string_view kRecentFileList = "Recent File List";

// ---- "Settings\General" ----

inline constexpr NumberSetting AutoStartApp {kGeneral, "AutoStartApp", 1};
inline constexpr NumberSetting ShowStartup {kGeneral, "ShowStartup", 1};
inline constexpr NumberSetting MaximizeOnStart {kGeneral, "MaximizeOnStart", 1};
inline constexpr NumberSetting HideOnStart {kGeneral, "HideOnStart", 0};
inline constexpr NumberSetting HideOnExit {kGeneral, "HideOnExit", 1};
inline constexpr NumberSetting AutoSave {kGeneral, "AutoSave", 1};
inline constexpr NumberSetting AutoSaveOnExit {kGeneral, "AutoSaveOnExit", 1};
// The lower bound 0 turns a negative stored number into 0 on reading; an absent value gives 60.
inline constexpr NumberSetting AutoSaveDuration {kGeneral, "AutoSaveDuration", 60, 0, kMaxNumber};
inline constexpr NumberSetting RemindAtMorning {kGeneral, "RemindAtMorning", 1};
inline constexpr NumberSetting RemindBefore {kGeneral, "RemindBefore", 1};
inline constexpr NumberSetting RemindMinutes {kGeneral, "RemindMinutes", 10, 0, kMaxNumber};
inline constexpr NumberSetting AlertAllBlink {kGeneral, "AlertAllBlink", 1};
inline constexpr NumberSetting AlertPrograms {kGeneral, "AlertPrograms", 1};
// The empty default has a meaning for the alert sounds: it makes AlertSoundFile fall back to the
// event's own file. A non-empty default here would keep that file from ever being used.
inline constexpr TextSetting AlertProgramsSound {kGeneral, "AlertProgramsSound", ""};
inline constexpr NumberSetting AlertAdvices {kGeneral, "AlertAdvices", 1};
inline constexpr TextSetting AlertAdvicesSound {kGeneral, "AlertAdvicesSound", ""};
inline constexpr NumberSetting AlertChannels {kGeneral, "AlertChannels", 1};
inline constexpr TextSetting AlertChannelsSound {kGeneral, "AlertChannelsSound", ""};
inline constexpr NumberSetting AlertVersions {kGeneral, "AlertVersions", 1};
inline constexpr TextSetting AlertVersionsSound {kGeneral, "AlertVersionsSound", ""};
inline constexpr NumberSetting AlertTopics {kGeneral, "AlertTopics", 1};
inline constexpr TextSetting AlertTopicsSound {kGeneral, "AlertTopicsSound", ""};
// The beep and popup switches are not part of kReminderAlert, which carries only the AlertTopics
// switch and sound, so code that works from the event must read them separately.
inline constexpr NumberSetting AlertTopicsBeep {kGeneral, "AlertTopicsBeep", 0};
inline constexpr NumberSetting AlertTopicsPopup {kGeneral, "AlertTopicsPopup", 0};
// For the day bounds from here to NightFinish the default 0 means "not set". Read them through
// DayPartMinutes with the matching DayPart: a direct read of an unset MorningStart gives 0, while
// DayPartMinutes gives 5 * 60 = 300. Midnight itself can only be stored as 1440, because 0 is
// taken.
inline constexpr NumberSetting MorningStart {kGeneral, "MorningStart", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting MorningFinish {kGeneral, "MorningFinish", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting DayStart {kGeneral, "DayStart", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting DayFinish {kGeneral, "DayFinish", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting EveningStart {kGeneral, "EveningStart", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting EveningFinish {kGeneral, "EveningFinish", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting NightStart {kGeneral, "NightStart", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting NightFinish {kGeneral, "NightFinish", 0, 0, kMinutesPerDay};
inline constexpr TextSetting PathExportAll {kGeneral, "PathExportAll", ""};
inline constexpr TextSetting PathExportJtv {kGeneral, "PathExportJtv", ""};
// The export wizard's template line and mode line chosen last.
inline constexpr TextSetting ExportTemplate {kGeneral, "ExportTemplate", ""};
// The lower bound is -1 to match the default. With a bound of 0 a stored -1 would read as 0 and
// could not be told from a real 0.
inline constexpr NumberSetting ExportMode {kGeneral, "ExportMode", -1, -1};
inline constexpr TextSetting PathCovers {kGeneral, "PathCovers", ""};
// "Моя фильмотека"
inline constexpr TextSetting CoverTitle {kGeneral, "CoverTitle", "\xCC\xEE\xFF \xF4\xE8\xEB\xFC\xEC\xEE\xF2\xE5\xEA\xE0"};

// An alert event: its switch, its sound value and the sound file used while
// that value is empty.
struct AlertEvent {
    // AlertSoundFile does not look at this switch and returns a file even for an event that is
    // turned off, so the caller has to test it.
    NumberSetting enable;
    // A stored name is returned exactly as it stands, without the sounds folder in front, so it
    // must be usable as a path by itself.
    TextSetting sound;
    // A bare file name. It is joined to the folder without a separator being added: "Sounds\" and
    // "reminder.wav" give "Sounds\reminder.wav", but "Sounds" would give "Soundsreminder.wav".
    std::string_view defaultSoundFile;
};
// The members are filled by position: switch, sound value, default file.
inline constexpr AlertEvent kProgramsAlert {AlertPrograms, AlertProgramsSound, "new_programs.wav"};
inline constexpr AlertEvent kAdvicesAlert {AlertAdvices, AlertAdvicesSound, "new_advices.wav"};
inline constexpr AlertEvent kChannelsAlert {AlertChannels, AlertChannelsSound, "new_channels.wav"};
inline constexpr AlertEvent kVersionsAlert {AlertVersions, AlertVersionsSound, "new_versions.wav"};
// The reminder keeps its switch and sound under the AlertTopics names. Changing those names to
// match the event would lose the values users have already stored.
inline constexpr AlertEvent kReminderAlert {AlertTopics, AlertTopicsSound, "reminder.wav"};

// The stored sound file, or the event's default file in the sounds folder
// (which ends with a separator) while none is stored.
std::string AlertSoundFile(const kd::SettingsStore& store, const AlertEvent& event, std::string_view soundsFolder);

// A part of the day: a stored 0 stands for its default hour.
struct DayPart {
    // Holds the raw bound in minutes, where 0 is the mark for "use defaultHour" and not a time.
    NumberSetting value;
    // Whole hours, unlike the stored value, which is in minutes; DayPartMinutes multiplies by 60,
    // so 23 becomes 1380.
    std::int32_t defaultHour;
};
// The default hours join up: each finish equals the next start (5, 12, 18, 23 and again 5), so
// unset bounds cover the day without gap or overlap. Change a shared hour in both entries. Stored
// bounds are read one by one, and nothing here makes them join.
inline constexpr DayPart kMorningStart {MorningStart, 5};
inline constexpr DayPart kMorningFinish {MorningFinish, 12};
inline constexpr DayPart kDayStart {DayStart, 12};
inline constexpr DayPart kDayFinish {DayFinish, 18};
inline constexpr DayPart kEveningStart {EveningStart, 18};
inline constexpr DayPart kEveningFinish {EveningFinish, 23};
inline constexpr DayPart kNightStart {NightStart, 23};
// By default the night runs from 23 * 60 = 1380 to 5 * 60 = 300, so its finish is smaller than its
// start. Code that tests whether a time lies in the night must allow for the wrap over midnight.
inline constexpr DayPart kNightFinish {NightFinish, 5};

// Minutes after midnight of the part's bound.
std::int32_t DayPartMinutes(const kd::SettingsStore& store, const DayPart& part);

// ---- "Settings\Connections" ----

inline constexpr NumberSetting MaxConnections {kConnections, "MaxConnections", 4, 1, kMaxNumber};
// The lower bound 1 makes a stored 0 or negative duration read as 1, so code that reads through
// the descriptor never gets a zero duration.
inline constexpr NumberSetting DurationPrograms {kConnections, "DurationPrograms", 60, 1, kMaxNumber};
inline constexpr NumberSetting DurationExperts {kConnections, "DurationExperts", 600, 1, kMaxNumber};
inline constexpr NumberSetting DurationTryAgain {kConnections, "DurationTryAgain", 10, 1, kMaxNumber};
// 16 bits used.
inline constexpr NumberSetting ConnectionType {kConnections, "ConnectionType", 2};
inline constexpr NumberSetting FastLoadMode {kConnections, "FastLoadMode", 0};
inline constexpr NumberSetting AutoStartThreads {kConnections, "AutoStartThreads", 1};
inline constexpr NumberSetting AutoLoadImages {kConnections, "AutoLoadImages", 1};
// Bit 0 Monday ... bit 6 Sunday; 0 every day.
inline constexpr NumberSetting DayRanges {kConnections, "DayRanges", 0};
inline constexpr NumberSetting TimeRanges {kConnections, "TimeRanges", 0};
// The four windows are also grouped in kTimeRanges, which lets code loop over them instead of
// naming each value.
inline constexpr NumberSetting TimeRange1 {kConnections, "TimeRange1", 0};
inline constexpr NumberSetting TimeRange2 {kConnections, "TimeRange2", 0};
inline constexpr NumberSetting TimeRange3 {kConnections, "TimeRange3", 0};
inline constexpr NumberSetting TimeRange4 {kConnections, "TimeRange4", 0};
// Unlike the day parts, a window's 0 has no default hour behind it and stays minute 0. Start and
// finish are clamped separately, so a finish earlier than its start passes through unchanged.
inline constexpr NumberSetting TimeRange1Start {kConnections, "TimeRange1Start", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting TimeRange2Start {kConnections, "TimeRange2Start", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting TimeRange3Start {kConnections, "TimeRange3Start", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting TimeRange4Start {kConnections, "TimeRange4Start", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting TimeRange1Finish {kConnections, "TimeRange1Finish", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting TimeRange2Finish {kConnections, "TimeRange2Finish", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting TimeRange3Finish {kConnections, "TimeRange3Finish", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting TimeRange4Finish {kConnections, "TimeRange4Finish", 0, 0, kMinutesPerDay};
inline constexpr NumberSetting ProxyEnable {kConnections, "ProxyEnable", 0};
inline constexpr TextSetting ProxyServer {kConnections, "ProxyServer", ""};
// Limited to the usable TCP port numbers: a stored 0 reads as 1 and 70000 as 65535, while 80 is
// used only when the value is absent.
inline constexpr NumberSetting ProxyPort {kConnections, "ProxyPort", 80, 1, 65535};
inline constexpr NumberSetting ProxyAuthenticate {kConnections, "ProxyAuthenticate", 0};
inline constexpr TextSetting ProxyUser {kConnections, "ProxyUser", ""};
// Only ever in protected form: read and write it through ProxyPassword.
inline constexpr std::string_view kProxyPass = "ProxyPass";

// The flag, start and finish of window 1 to 4.
struct TimeRangeSettings {
    // The switch of this one window; TimeRanges and DayRanges are separate settings and are not
    // reachable from here.
    NumberSetting enable;
    NumberSetting start;
    NumberSetting finish;
};
// Index 0 holds window 1, so kTimeRanges[2] is TimeRange3 with its start and finish. All three
// members have the same type, so a start and finish swapped in a row would compile without
// complaint.
inline constexpr TimeRangeSettings kTimeRanges[4] = {
    {TimeRange1, TimeRange1Start, TimeRange1Finish},
    {TimeRange2, TimeRange2Start, TimeRange2Finish},
    {TimeRange3, TimeRange3Start, TimeRange3Finish},
    {TimeRange4, TimeRange4Start, TimeRange4Finish},
};

// ---- "Settings\Experts" ----

inline constexpr NumberSetting NumExperts {kExperts, "NumExperts", 0, 0, kMaxNumber};
// The index is padded to at least three digits and not cut: 7 gives "Expert007ID" and 1000 gives
// "Expert1000ID". In printf notation the l asks for a long argument.
inline constexpr const char* kExpertIdFormat = "Expert%03ldID";             // default 0
// Must be given the same index as kExpertIdFormat, since the number in the name is all that links
// an expert's values.
inline constexpr const char* kExpertAutoLoadFormat = "Expert%03ldAutoLoad"; // default 7
// Stands apart because a format, unlike a NumberSetting, cannot carry its default; pass it along
// when reading the value.
inline constexpr std::int32_t kExpertAutoLoadDefault = 7;

// ---- "Views\General" ----

inline constexpr TextSetting Template {kViewsGeneral, "Template", "default.kdz"};
inline constexpr NumberSetting ViewStyle {kViewsGeneral, "ViewStyle", 0};
inline constexpr NumberSetting MainToolBarOn {kViewsGeneral, "MainToolBarOn", 1};
inline constexpr NumberSetting StatusBarOn {kViewsGeneral, "StatusBarOn", 1};
inline constexpr NumberSetting DatesToolBarOn {kViewsGeneral, "DatesToolBarOn", 0};
inline constexpr NumberSetting SplitterX {kViewsGeneral, "SplitterX", 200};
inline constexpr NumberSetting SplitterY {kViewsGeneral, "SplitterY", 250};
// The window's style and rectangle have no default: the frame uses them only
// when they are present.
inline constexpr NumberSetting WindowStyle {kViewsGeneral, "WindowStyle", 0};
// The 0 is a mere filler, and reading it does not tell an absent value from a stored 0. Test for
// presence in the store first.
inline constexpr NumberSetting WindowWidth {kViewsGeneral, "WindowWidth", 0};
inline constexpr NumberSetting WindowHeight {kViewsGeneral, "WindowHeight", 0};
// No lower bound of 0 is given, and adding one would break windows on a monitor to the left of or
// above the primary one, where Windows uses negative coordinates.
inline constexpr NumberSetting WindowPosX {kViewsGeneral, "WindowPosX", 0};
inline constexpr NumberSetting WindowPosY {kViewsGeneral, "WindowPosY", 0};
inline constexpr NumberSetting GridViewMode {kViewsGeneral, "GridViewMode", 0};
inline constexpr NumberSetting TreeViewMode {kViewsGeneral, "TreeViewMode", 0};

// ---- "Views\DataGrid" ----

inline constexpr NumberSetting RangeNowBefore {kDataGrid, "RangeNowBefore", 10, 0, kMaxNumber};
// A negative stored span reads as 0.
inline constexpr NumberSetting RangeNowAfter {kDataGrid, "RangeNowAfter", 60, 0, kMaxNumber};
// 0 never.
inline constexpr NumberSetting RangeNowUpdate {kDataGrid, "RangeNowUpdate", 5, 0, kMaxNumber};
inline constexpr NumberSetting FullWeekInGrid {kDataGrid, "FullWeekInGrid", 0};
inline constexpr NumberSetting HideArchive {kDataGrid, "HideArchive", 0};
inline constexpr NumberSetting ChannelsByTitle {kDataGrid, "ChannelsByTitle", 0};
// Colours 0x00BBGGRR; read them with GetUnsigned or cast the number.
inline constexpr NumberSetting ColorBeforeText {kDataGrid, "ColorBeforeText", 0x808080};
inline constexpr NumberSetting ColorBeforeBody {kDataGrid, "ColorBeforeBody", 0xFFFFFF};
// Blue is the high byte, the reverse of the usual web notation: 0x400080 is red 0x80, green 0x00,
// blue 0x40.
inline constexpr NumberSetting ColorNowText {kDataGrid, "ColorNowText", 0x400080};
// Red 0x80 with full green and blue, which is a light cyan; read as web notation the same digits
// would be a pale yellow.
inline constexpr NumberSetting ColorNowBody {kDataGrid, "ColorNowBody", 0xFFFF80};
inline constexpr NumberSetting ColorAfterText {kDataGrid, "ColorAfterText", 0x000000};
inline constexpr NumberSetting ColorAfterBody {kDataGrid, "ColorAfterBody", 0xFFFFFF};
inline constexpr NumberSetting ColorCatalogueText {kDataGrid, "ColorCatalogueText", 0x000000};
inline constexpr NumberSetting ColorCatalogueBody {kDataGrid, "ColorCatalogueBody", 0xFFFFFF};
// The grid's own colour of past programmes while ColorBeforeText is absent.
inline constexpr std::uint32_t kGridBeforeTextDefault = 0x7F7F7F;

// ---- "Filters\View", "Filters\Export" ----

inline constexpr NumberSetting NumViewFilters {kViewFilters, "NumFilters", 0, 0, kMaxNumber};
// Has the same value name as NumViewFilters, so passing the wrong section reads the other filter
// list's count without any error.
inline constexpr NumberSetting NumExportFilters {kExportFilters, "NumFilters", 0, 0, kMaxNumber};

// ---- "Patterns\Topic", "Patterns\Catalogue" ----

inline constexpr std::string_view kNumPatterns = "NumPatterns";
// Pads to two digits, not three as for the experts: 5 gives "Pattern05" and 100 gives
// "Pattern100".
inline constexpr const char* kPatternFormat = "Pattern%02ld";
// A bare name because both pattern sections use it; the reader supplies the section and the
// default.
inline constexpr std::string_view kLastPattern = "LastPattern"; // default -1
// Bound to the topic section, unlike the shared pattern names above.
inline constexpr NumberSetting Duplicates {kTopicPatterns, "Duplicates", 0};

// ---- "Downloads" ----

inline constexpr NumberSetting KernelLastUpdate {kDownloads, "KernelLastUpdate", 0};
inline constexpr TextSetting AppVersion {kDownloads, "AppVersion", ""};

// ---- "Bookmarks" ----

inline constexpr NumberSetting NumBookmarks {kBookmarks, "NumBookmarks", 0, 0, kMaxNumber};

// ---- "AutoExports\<database file name>" ----

inline constexpr std::string_view kNumAutoExports = "NumAutoExports";

// ---- "Recent File List" ----

inline constexpr NumberSetting UseCommonDb {kRecentFileList, "UseCommonDb", 0};
// The number is not padded and starts at 1, so a loop counting from 0 must format index + 1.
inline constexpr const char* kRecentFileFormat = "File%d"; // File1 to File4
// The highest number in a value name as well as the count, so a loop from 1 must include it.
inline constexpr int kRecentFileCount = 4;

} // namespace RegistrySettings
