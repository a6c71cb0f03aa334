#pragma once
// What the review plug-ins' page targets share: a page received the way a
// plug-in downloads it (the host's answer read line by line, the English
// sites' lines through Latin1ToAnsi), a log that drops the parsers' lines,
// and the properties of what the parsers give: the candidates of a result
// list and the fields and local file of a cut page.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/common/Candidate.h"
#include "plugins/common/FoundPage.h"
#include "plugins/common/ReviewSearch.h"

namespace kd::fuzz {

// The film every page target searches for: "Solaris" of 1972.
constexpr std::uint32_t kReviewYear = 1972;

// The page's text as the plug-in's download of it gives it.
std::string ReceivePage(const std::uint8_t* data, std::size_t size, bool latin1);

// Drops the parsers' log lines.
const plugin::LineLog& QuietLog();

// Every candidate has an address beginning with the prefix (lower case, as
// the address is compared in any letter case), a title and a
// year that is unknown or fits the year searched for; no address twice.
void CheckCandidates(const std::vector<plugin::Candidate>& candidates, std::string_view urlPrefix);

// The fields of a cut page hold no empty or blank title or name, a year of at most
// four digits and codes of the program's tables, and make a node; the local
// file, as the plug-in saves it, holds no script.
void CheckFoundPage(const plugin::FoundPage& page, const std::string& file);

} // namespace kd::fuzz
