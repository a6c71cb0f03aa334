#pragma once
// A date as the encyclopedia stores it: three bytes, year - 1800, month and
// day; known only when all three are non-zero.

#include <cstdint>
#include <string>

class CKdStore;

struct CatalogueDate {
    std::uint8_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;

    void Load(CKdStore& store);
    bool Known() const { return year != 0 && month != 0 && day != 0; }
    // "YYYY-MM-DD".
    std::string Text() const;
};
