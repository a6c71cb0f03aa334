#pragma once
// The auto-selection criteria word of a programme database: which films the
// automatic selection chooses. Bits 2 to 16 are permissions, 17 to 19 wishes,
// 0 and 1 festival options, 20 and 21 list options; 22 to 31 have no meaning
// and are kept as they are.

#include <cstdint>

namespace AutoSelect {

// Festival options: nominees count, not only winners; all films of the
// directors whose works won count.
inline constexpr std::uint32_t kNominations = 0x1;
inline constexpr std::uint32_t kAllWorks = 0x2;
// Permissions.
inline constexpr std::uint32_t kBlackWhite = 0x4;
inline constexpr std::uint32_t kSilent = 0x8;
inline constexpr std::uint32_t kYearsTo1930 = 0x10;
inline constexpr std::uint32_t kYears1931To1950 = 0x20;
inline constexpr std::uint32_t kYears1951To1970 = 0x40;
inline constexpr std::uint32_t kYears1971To1990 = 0x80;
inline constexpr std::uint32_t kYearsFrom1991 = 0x100;
inline constexpr std::uint32_t kRegionUssr = 0x200;
inline constexpr std::uint32_t kRegionExUssr = 0x400;
inline constexpr std::uint32_t kRegionNorthAmerica = 0x800;
inline constexpr std::uint32_t kRegionSouthAmerica = 0x1000;
inline constexpr std::uint32_t kRegionAfrica = 0x2000;
inline constexpr std::uint32_t kRegionAsia = 0x4000;
inline constexpr std::uint32_t kRegionEastEurope = 0x8000;
inline constexpr std::uint32_t kRegionWestEurope = 0x10000;
// The epoch and region permissions together.
inline constexpr std::uint32_t kEpochsAndRegions = 0x1FFF0;
// Wishes.
inline constexpr std::uint32_t kHits = 0x20000;
inline constexpr std::uint32_t kVoted = 0x40000;
inline constexpr std::uint32_t kClassical = 0x80000;
// List options, stored the inverse of their check boxes ("ignore the
// restrictions"): set, the permissions also apply to programmes found
// through the director list (bit 20) or the film list (bit 21).
inline constexpr std::uint32_t kDirectorsKeepLimits = 0x100000;
inline constexpr std::uint32_t kMoviesKeepLimits = 0x200000;

// The word of a new database: everything but the two list options.
inline constexpr std::uint32_t kDefaultCriteria = 0xFFCFFFFF;
// A database with this word writes no AutoSelect element in its settings XML.
inline constexpr std::uint32_t kCriteriaWithoutXml = 0x300003;

// The epoch bit of a full year (no bit for 0, the unknown year).
std::uint32_t EpochBit(int year);
// The region bit of a country table region group (none for group 0).
std::uint32_t RegionBit(int group);

} // namespace AutoSelect

// True when a film with these title flags passes the colour, sound, epoch and
// region limits of the word. A film of several regions fails when any of its
// regions is not allowed.
bool CheckMovieLimits(std::uint32_t flags, std::uint32_t criteria);
