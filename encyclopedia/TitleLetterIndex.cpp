/*
 * Sorts the positions of the Russian titles into one bucket per byte value in a single pass; a
 * title outside the given letters goes into its bucket and into the leftover list too.
 */
#include "encyclopedia/TitleLetterIndex.h"

#include "encyclopedia/CKdCatMovieIndex.h"
#include "platform/text/Cp1251.h"

namespace {

// Plain char may be signed, so without the cast a byte such as 0xC0 could become a huge index.
std::size_t Byte(char c) { return static_cast<unsigned char>(c); }

} // namespace

TitleLetterIndex::TitleLetterIndex(const CKdStaticArray<CKdCatMovieIndex>& titles, std::string_view letters)
{
    std::array<bool, 256> own {};
    for (const char letter : letters)
        own[Byte(letter)] = true;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const CKdCatMovieIndex& entry = titles[i];
        if (!entry.IsRussian() || entry.Title().empty())
            continue;
        const char first = kd::ToLower(entry.Title()[0]);
        const auto position = static_cast<std::uint32_t>(i);
        byFirst_[Byte(first)].push_back(position);
        if (!own[Byte(first)])
            others_.push_back(position);
    }
}

const std::vector<std::uint32_t>& TitleLetterIndex::Starting(char lowerFirst) const
{
    return byFirst_[Byte(lowerFirst)];
}
