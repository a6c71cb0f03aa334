#pragma once
// Names of persons as the reviews keep them.

#include <string>
#include <string_view>

namespace kd::plugin {

// "First Last" as "Last, First"; a one-word name stays, and an initial
// before the last word is dropped ("J Smith" gives "Smith").
std::string InvertPersonName(std::string_view name);

// The names of a page part, one a text between tags ("," and empty texts
// left out), each inverted, joined by TABs.
std::string InvertedNamesOfTexts(std::string_view part);

} // namespace kd::plugin
