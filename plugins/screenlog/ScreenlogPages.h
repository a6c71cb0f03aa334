#pragma once
// The pages of the Screenlog site as plain functions over their text (pages
// in the program's code page, already through Latin1ToAnsi): the title
// search's result list and the film page cut into its local file.

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/common/Candidate.h"
#include "plugins/common/FoundPage.h"
#include "plugins/common/ReviewSearch.h"

namespace kd::plugin::screenlog {

// Whether a search answer is the result list (else it is a film page).
bool IsResultList(const std::string& text);

// The entries between the list's heading and its "more titles" link: each
// is counted, and one whose title or one of its translated titles matches
// the query (comparison form without blanks) and whose year fits becomes a
// candidate under its main title. False on a broken list (logged).
bool ParseFilmList(const std::string& text, const std::string& query, std::uint32_t year,
                   const std::string& searchHost, std::vector<Candidate>& candidates, long& entries,
                   const LineLog& log);

// The film page as the local file (head and film part with their site
// links made absolute on the main host, a closing part) and its fields;
// false when a marker is missing.
bool CutFilmPage(const std::string& page, const std::string& mainHost, std::string& file, FoundPage& fields);

// The address of a film page that a search answered with, from its list
// link, or "" when the page has none.
std::string DirectPageAddress(const std::string& page, const std::string& mainHost);

} // namespace kd::plugin::screenlog
