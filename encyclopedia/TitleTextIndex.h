#pragma once
// The titles of the title index lower-cased once, one after another in one
// buffer, for the search of the titles that hold a text: a search reads the
// buffer and lower-cases no title again. Answers come in index order; a
// search may stop at its first answer and go on from there.
//
// Made in one pass over the index; titles stay as loaded.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "encyclopedia/CKdStaticArray.h"

class CKdCatMovieIndex;

class TitleTextIndex {
public:
    explicit TitleTextIndex(const CKdStaticArray<CKdCatMovieIndex>& titles);

    // The first entry from `from` on whose title holds the text, both
    // lower-cased (Windows-1251); none when no later title does.
    std::optional<std::uint32_t> FindNext(std::string_view text, std::uint32_t from) const;
    // Every entry whose title holds the text.
    std::vector<std::uint32_t> FindAll(std::string_view text) const;

private:
    std::optional<std::uint32_t> Next(std::string_view lowerText, std::uint32_t from) const;

    // Each title followed by a zero byte, which no title holds, so that a
    // match never runs from one title into the next.
    std::string text_;
    // Where each entry's title starts in text_.
    std::vector<std::uint32_t> starts_;
};
