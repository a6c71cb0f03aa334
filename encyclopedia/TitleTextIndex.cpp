/*
 * Joins the titles into one lower-cased buffer, finds a text in it with one memmem, and maps the
 * hit's offset back to an entry by binary search over the start offsets. FindAll resumes at the
 * entry after each hit, so a title that holds the text twice is reported once.
 */
#include "encyclopedia/TitleTextIndex.h"

#include <algorithm>
#include <cstring>

#include "encyclopedia/CKdCatMovieIndex.h"
#include "platform/text/Cp1251.h"

TitleTextIndex::TitleTextIndex(const CKdStaticArray<CKdCatMovieIndex>& titles)
{
    std::size_t size = 0;
    for (std::size_t i = 0; i < titles.size(); ++i)
        size += titles[i].Title().size() + 1;
    text_.reserve(size);
    starts_.reserve(titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        starts_.push_back(static_cast<std::uint32_t>(text_.size()));
        text_ += titles[i].Title();
        text_ += '\0';
    }
    kd::MakeLower(text_);
}

std::optional<std::uint32_t> TitleTextIndex::FindNext(std::string_view text, std::uint32_t from) const
{
    return Next(kd::ToLower(text), from);
}

std::vector<std::uint32_t> TitleTextIndex::FindAll(std::string_view text) const
{
    const std::string lower = kd::ToLower(text);
    std::vector<std::uint32_t> found;
    for (auto entry = Next(lower, 0); entry; entry = Next(lower, *entry + 1))
        found.push_back(*entry);
    return found;
}

std::optional<std::uint32_t> TitleTextIndex::Next(std::string_view lowerText, std::uint32_t from) const
{
    // A zero byte in the asked text could match a separator and span two titles, so such a text
    // finds nothing.
    if (from >= starts_.size() || lowerText.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Every title holds the empty text, an empty title too.
    if (lowerText.empty())
        return from;
    const char* begin = text_.data() + starts_[from];
    const void* found = ::memmem(begin, text_.size() - starts_[from], lowerText.data(), lowerText.size());
    if (found == nullptr)
        return std::nullopt;
    const auto at = static_cast<std::uint32_t>(static_cast<const char*>(found) - text_.data());
    // With starts 0, 5 and 9, a hit at 6 gives index 2 here, and one less is entry 1.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), at);
    return static_cast<std::uint32_t>(after - starts_.begin() - 1);
}
