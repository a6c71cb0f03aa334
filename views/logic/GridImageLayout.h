#pragma once
// The entries of the grid's small image list (16 x 16) and what stands at
// each: marks, review-search states, what a film has, the start-time
// confirmations, genres, countries, festivals, the honours and, from 815
// on, one picture per kernel category in kernel order. Formulas all over the
// grid depend on these numbers, so every entry is always present: a picture
// that cannot be had is replaced, never left out. The logo list holds one
// 24 x 16 picture per kernel channel in kernel order.

#include <cstdint>
#include <vector>

class GridImageLayout {
public:
    static constexpr int kSmallSize = 16;
    static constexpr int kLogoWidth = 24;
    static constexpr int kLogoHeight = 16;

    static constexpr std::uint32_t kReviews = 10;
    static constexpr std::uint32_t kAnnouncements = 11;
    static constexpr std::uint32_t kAdvices = 12;
    static constexpr std::uint32_t kComment = 13;
    // Start cell: plain, from an unreliable source, confirmed by several
    // sources; each one higher when the encyclopedia knows the film.
    static constexpr std::uint32_t kStartPlain = 14;
    static constexpr std::uint32_t kStartUnreliable = 16;
    static constexpr std::uint32_t kStartConfirmed = 18;
    static constexpr std::uint32_t kFirstFestival = 268;
    static constexpr std::uint32_t kClassicDirector = 812;
    static constexpr std::uint32_t kHit = 813;
    static constexpr std::uint32_t kViewersChoice = 814;
    static constexpr std::uint32_t kFirstCategory = 815;

    // Mark 1 to 6.
    static constexpr std::uint32_t Mark(std::uint8_t mark) { return mark - 1u; }
    // Review-search state 1 to 4.
    static constexpr std::uint32_t SearchState(std::uint16_t state) { return 5u + state; }
    static constexpr std::uint32_t Genre(std::uint8_t id) { return 19u + id; }
    static constexpr std::uint32_t Country(std::uint8_t code) { return 41u + code; }
    // A festival's picture number p from the encyclopedia.
    static constexpr std::uint32_t FestivalNominee(std::uint32_t p) { return 266u + 2 * p; }
    static constexpr std::uint32_t FestivalWinner(std::uint32_t p) { return 267u + 2 * p; }
    static constexpr std::uint32_t Category(std::uint32_t kernelIndex) { return kFirstCategory + kernelIndex; }

    // The program's own pictures of entries 0 to 814 in entry order, by
    // their resource numbers.
    static const std::vector<int>& SmallResources();
};
