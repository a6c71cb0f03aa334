#pragma once
// The Russian titles of the title index grouped by their first character,
// lower-cased, as the films alphabet lists them: a list per character, and
// one of the titles whose first character is none of the given letters.
// Every list keeps the order of the index. Titles without text are in none.
//
// Made in one pass over the index; the titles and their Russian flags stay
// as loaded, so the lists stay true for the life of the index block.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "encyclopedia/CKdStaticArray.h"

class CKdCatMovieIndex;

class TitleLetterIndex {
public:
    // `letters` are lower-cased Windows-1251 characters.
    TitleLetterIndex(const CKdStaticArray<CKdCatMovieIndex>& titles, std::string_view letters);

    // Entries whose title starts with the character, lower-cased.
    const std::vector<std::uint32_t>& Starting(char lowerFirst) const;
    // Entries whose title starts with none of the letters.
    const std::vector<std::uint32_t>& Others() const { return others_; }

private:
    std::array<std::vector<std::uint32_t>, 256> byFirst_;
    std::vector<std::uint32_t> others_;
};
