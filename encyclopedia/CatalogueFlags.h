#pragma once
// Bit values of the encyclopedia's title entries, film records and person
// index entries.

#include <cstdint>

// Flags of a title index entry; a film record uses the same values for
// colour, sound, hit and viewers' choice.
namespace MovieFlag {
inline constexpr std::uint32_t kColourKnown = 0x1;
inline constexpr std::uint32_t kColour = 0x2;
inline constexpr std::uint32_t kSoundKnown = 0x4;
inline constexpr std::uint32_t kSound = 0x8;
// Epoch bands 0x10 to 0x100 and region groups 0x200 to 0x10000, the same
// bits as in the auto-selection criteria word.
inline constexpr std::uint32_t kLimitBits = 0x1FFF0;
inline constexpr std::uint32_t kHit = 0x20000;
inline constexpr std::uint32_t kVoted = 0x40000;
inline constexpr std::uint32_t kClassicDirector = 0x80000;
// Set at run time by the auto-selection marking, never stored.
inline constexpr std::uint32_t kAutoSelected = 0x100000;
inline constexpr std::uint32_t kRussianTitle = 0x200000;
} // namespace MovieFlag

// Role bits of a person index entry.
namespace PersonRole {
inline constexpr std::uint16_t kDirector = 0x1;
inline constexpr std::uint16_t kActor = 0x2;
inline constexpr std::uint16_t kClassic = 0x4;
// Set at run time by the auto-selection marking, never stored.
inline constexpr std::uint16_t kAutoSelected = 0x8;
inline constexpr std::uint16_t kCameraman = 0x10;
inline constexpr std::uint16_t kComposer = 0x20;
inline constexpr std::uint16_t kProducer = 0x40;
inline constexpr std::uint16_t kWriter = 0x80;
inline constexpr std::uint16_t kEditor = 0x100;
// The roles that take part in searches.
inline constexpr std::uint16_t kSearchMask = 0x1F3;
} // namespace PersonRole

// Flag of a person record.
inline constexpr std::uint16_t kPersonClassic = 0x4;
// Flag of an award record: nominated, not awarded.
inline constexpr std::uint8_t kAwardNominatedOnly = 0x2;
// Flag of a nomination: its events make up the festival's years and events.
inline constexpr std::uint8_t kNominationListed = 0x1;
// Years are stored in one byte as year - 1800, 0 for none.
inline constexpr int kYearBase = 1800;
