#pragma once
// Builds an encyclopedia file from a catalogue source, in exactly the layout
// the reader expects: the index block (stamp, years, eleven tables, the
// second person ordering), the person, film and award arrays, then the twelve
// datasets. The title index is sorted by MakeTitleKey keys and the person
// index by the first MakePersonKeys key, both in the reader's case-insensitive
// order with keyless entries first; person position p holds person record p.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/catalogue/CatalogueSource.h"

class CatalogueBuilder {
public:
    // Throws std::invalid_argument when the source refers outside its lists
    // or holds a value the file cannot store.
    explicit CatalogueBuilder(const CatalogueSource& source);

    std::vector<std::uint8_t> Build() const;
    void Save(const std::filesystem::path& path) const;

    // Where the source's records end up: the person position of a person,
    // the title positions of a film's titles (in the film's order).
    std::uint32_t PersonPosition(std::uint32_t person) const { return personPosition_.at(person); }
    const std::vector<std::uint32_t>& TitlePositions(std::uint32_t film) const { return titlePositions_.at(film); }

private:
    struct TitleEntry {
        std::uint32_t film;
        std::uint32_t title;
        std::string key;
    };

    void Check() const;
    void Arrange();
    std::uint32_t FilmFlags(std::uint32_t film) const;
    // The title that stands for the film: its first Russian one, else its
    // first; none for a film without titles.
    std::optional<std::uint32_t> PrimaryTitle(std::uint32_t film) const;
    std::vector<std::uint32_t> Positions(const std::vector<std::uint32_t>& persons) const;

    std::vector<std::uint8_t> IndexBlock() const;
    std::vector<std::vector<std::uint8_t>> PersonRecords() const;
    std::vector<std::vector<std::uint8_t>> FilmRecords() const;
    std::vector<std::vector<std::uint8_t>> AwardRecords() const;
    std::vector<std::vector<std::vector<std::uint8_t>>> Datasets() const;

    const CatalogueSource& source_;
    std::vector<std::vector<std::string>> personKeys_;
    std::vector<std::uint16_t> personRoles_;
    // Person position -> person index, and back.
    std::vector<std::uint32_t> personAt_;
    std::vector<std::uint32_t> personPosition_;
    std::vector<TitleEntry> titles_;
    std::vector<std::vector<std::uint32_t>> titlePositions_;
};
