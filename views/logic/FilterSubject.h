#pragma once
// What a filter asks of one programme, and nothing more: the programme item
// through its adapter, a hand-made programme in the tests. The filter asks
// in its order of criteria and stops at the first that fails, so a subject
// may derive what it is asked for on demand.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class FilterSubject {
public:
    virtual ~FilterSubject() = default;

    virtual std::uint16_t Channel() = 0;
    virtual std::uint8_t Mark() = 0;
    // The id of the programme's kernel category; nullopt for a programme
    // without a category, 0 for a category the kernel cannot resolve.
    virtual std::optional<std::uint8_t> CategoryId() = 0;

    virtual bool HasFilm() = 0;
    // The rest of the film's side is asked only when there is a film.
    virtual std::uint16_t SearchState() = 0;
    // A review that is not an announcement.
    virtual bool HasReview() = 0;
    virtual bool HasAnnouncement() = 0;
    virtual bool HasAdvice() = 0;
    // The film's comment, else the programme's own.
    virtual bool HasComment() = 0;

    // Those of the film when there is one, else those found in the title.
    virtual const std::vector<std::uint8_t>& Genres() = 0;
    virtual const std::vector<std::uint8_t>& Countries() = 0;
    // Year - 1800, 0 unknown.
    virtual std::uint8_t Year() = 0;

    // Whether the lower-case text occurs in the programme's or its film's
    // texts, not necessarily as a whole word.
    virtual bool MatchesText(std::string_view lowerCasePattern) = 0;
};
