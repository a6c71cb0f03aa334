#pragma once
// The numbers the options pages edit beside spin buttons: each is the
// program's own setting (RegistrySettings: section, value, default and the
// range its readers clamp to) with the range its spin button offers and the
// message that refuses what it cannot keep. The flags and texts the pages
// edit are the settings of RegistrySettings as they stand.

#include "core/RegistrySettings.h"
#include "options/OptionsTexts.h"
#include "options/logic/EditedNumber.h"

namespace OptionsSettings {

namespace rs = RegistrySettings;
namespace texts = options_texts;

// ---- the network page ----
inline constexpr EditedNumber kMaxConnections {rs::MaxConnections, {1, 32}, texts::kNeedConnections};
inline constexpr EditedNumber kDurationPrograms {rs::DurationPrograms, {1, 1440}, texts::kNeedPositiveMinutes};
inline constexpr EditedNumber kDurationExperts {rs::DurationExperts, {1, 1440}, texts::kNeedPositiveMinutes};
inline constexpr EditedNumber kDurationTryAgain {rs::DurationTryAgain, {1, 1440}, texts::kNeedPositiveMinutes};

// ---- the bases page ----
// The clean-up age is no setting of the store: the open database keeps it
// in 16 bits, in weeks.
inline constexpr NumberSetting kArchiveSizeInDatabase {"", "ArchiveSize", 4, 0, 0xFFFF};
inline constexpr EditedNumber kArchiveSize {kArchiveSizeInDatabase, {0, 52}, texts::kNeedWeeks};
inline constexpr EditedNumber kAutoSaveDuration {rs::AutoSaveDuration, {0, 300}, texts::kNeedMinutes};

// ---- the events page ----
inline constexpr EditedNumber kRemindMinutes {rs::RemindMinutes, {0, 300}, texts::kNeedMinutes};

// ---- the grid page ----
inline constexpr EditedNumber kRangeNowAfter {rs::RangeNowAfter, {0, 240}, texts::kNeedMinutes};
inline constexpr EditedNumber kRangeNowBefore {rs::RangeNowBefore, {0, 240}, texts::kNeedMinutes};
inline constexpr EditedNumber kRangeNowUpdate {rs::RangeNowUpdate, {0, 1440}, texts::kNeedMinutes};

inline constexpr const EditedNumber* kAll[] = {
    &kMaxConnections, &kDurationPrograms, &kDurationExperts, &kDurationTryAgain, &kArchiveSize,
    &kAutoSaveDuration, &kRemindMinutes, &kRangeNowAfter, &kRangeNowBefore, &kRangeNowUpdate,
};

// ---- the scheduler page ----
// Its hours and minutes have no setting of their own; the spin buttons
// offer these ranges.
inline constexpr SpinRange kHours {0, 24};
inline constexpr SpinRange kMinutes {0, 59};

} // namespace OptionsSettings
