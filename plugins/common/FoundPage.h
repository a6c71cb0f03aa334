#pragma once
// A page a plug-in has cut, before it becomes a ReviewPage node: the local
// file, where it came from and the fields read from it. A list the site does
// not give stays absent and its node field NULL.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/include/KadrumModule.h"

namespace kd::plugin {

struct FoundPage {
    std::string path;    // the page file, in the request's page folder
    std::string source;  // the display name shown with the review
    std::string address; // the page's URL, "" when there is none
    std::optional<std::string> russianTitles;
    std::optional<std::string> originalTitles;
    std::optional<std::string> directors;       // local spelling
    std::optional<std::string> nativeDirectors; // original spelling
    std::uint32_t year = 0;
    std::vector<std::uint8_t> countries;
    std::vector<std::uint8_t> genres;

    // A zero-filled node with every text and array copied with malloc, or
    // NULL when memory runs out.
    ReviewPage* MakeNode() const;
};

} // namespace kd::plugin
