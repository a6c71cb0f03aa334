#pragma once
// What a filter asks of the encyclopedia about the film matched to a
// programme: the film's flags, and its directors' and its award entries'
// flags, fetched one by one until one answers. The encyclopedia implements
// it; tests use a fake.

#include <cstdint>
#include <functional>
#include <optional>

class FilmHonours {
public:
    virtual ~FilmHonours() = default;

    // The flags of the film record; nullopt when it cannot be read.
    virtual std::optional<std::uint32_t> FilmFlags(std::uint32_t film) = 0;
    // Whether the test holds for the person flags of one of the film's
    // directors; directors that cannot be read are passed over.
    virtual bool AnyDirector(std::uint32_t film, const std::function<bool(std::uint16_t personFlags)>& test) = 0;
    // The same for the flags of the film's award entries.
    virtual bool AnyAward(std::uint32_t film, const std::function<bool(std::uint8_t awardFlags)>& test) = 0;
};
