#pragma once
// The numbers of the channel by which jobs report to windows: the four window
// messages, the data codes carried by WM_THREAD_DATA and the results carried
// by WM_THREAD_FINISHED.

#include <cstdint>

namespace kd {

inline constexpr std::uint32_t WM_USER = 0x0400;

// A job ended, or a full programme pass ended. Sent, except by the duplicate
// search, which posts it to its wizard page.
inline constexpr std::uint32_t WM_THREAD_FINISHED = WM_USER + 100;
// A job hands over data: the code says what the payload is. Codes 4, 7 and 8
// are sent, every other code is posted.
inline constexpr std::uint32_t WM_THREAD_DATA = WM_USER + 101;
// The tray icon's callback.
inline constexpr std::uint32_t WM_TRAY_NOTIFY = WM_USER + 102;
// A log line of a module or plug-in.
inline constexpr std::uint32_t WM_PROTOCOL_LINE = WM_USER + 666;

// The codes of WM_THREAD_DATA and what the payload is.
enum class ThreadDataCode : std::int32_t {
    StatusText = 1,            // a status-bar text, or no payload to clear it
    UpdatedKernel = 2,         // the updated kernel
    UpdaterLine = 3,           // a text of the update job
    ProgramsDelivery = 4,      // sent
    ReviewsDelivery = 5,
    DownloadResult = 6,        // no payload; the result code is the message's value
    AdvicesDelivery = 7,       // sent
    StartTimeCorrections = 8,  // sent
    DuplicateSearchProgress = 9,
    AutoExportDone = 10,       // the exported items
};

// The results of WM_THREAD_FINISHED.
enum class ThreadResult : std::int32_t {
    Done = 0,
    Failed = 1,
    Cancelled = 3,
    DuplicateSearchEnded = 9,
};

} // namespace kd
