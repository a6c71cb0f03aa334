/*
 * Copies a cut page into a malloc'd ReviewPage node for the program. MakeNode runs the copy
 * helpers in a chain that stops at the first failed allocation, and then gives the partly filled
 * node to FreePage.
 */
#include "plugins/common/FoundPage.h"

#include <cstdlib>
#include <cstring>

#include "core/ReviewPageList.h"
#include "plugins/common/PageText.h"

namespace kd::plugin {

namespace {

bool CopyText(const std::string& text, char*& field)
{
    field = MallocCopy(text);
    return field != nullptr;
}

bool CopyText(const std::optional<std::string>& text, char*& field)
{
    // Absent text counts as success and leaves the field NULL.
    return !text || CopyText(*text, field);
}

bool CopyCodes(const std::vector<std::uint8_t>& codes, std::uint32_t& count, std::uint8_t*& field)
{
    // No codes: the field stays NULL and the count 0, as calloc left them.
    if (codes.empty())
        return true;
    field = static_cast<std::uint8_t*>(std::malloc(codes.size()));
    if (field == nullptr)
        return false;
    std::memcpy(field, codes.data(), codes.size());
    count = static_cast<std::uint32_t>(codes.size());
    return true;
}

} // namespace

ReviewPage* FoundPage::MakeNode() const
{
    // Zero filling matters on failure: fields the chain has not reached are NULL rather than stray
    // pointers when FreePage gets the node.
    auto* node = static_cast<ReviewPage*>(std::calloc(1, sizeof(ReviewPage)));
    if (node == nullptr)
        return nullptr;
    node->year = year;
    if (CopyText(path, node->path) && CopyText(source, node->source) && CopyText(address, node->address)
        && CopyText(russianTitles, node->russianTitles) && CopyText(originalTitles, node->originalTitles)
        && CopyText(directors, node->directors) && CopyText(nativeDirectors, node->nativeDirectors)
        && CopyCodes(countries, node->countryCount, node->countries)
        && CopyCodes(genres, node->genreCount, node->genres))
        return node;
    ReviewPageList::FreePage(node);
    return nullptr;
}

} // namespace kd::plugin
