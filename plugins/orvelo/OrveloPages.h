#pragma once
// The pages of the Orvelo site as plain functions over their text (pages in
// the program's code page, already through Latin1ToAnsi): the result list
// and the film page cut into its local file.

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/common/Candidate.h"
#include "plugins/common/FoundPage.h"
#include "plugins/common/ReviewSearch.h"

namespace kd::plugin::orvelo {

// The result lists read so far (one text): each entry is counted, the ones
// whose title matches the query (comparison form without blanks) and whose
// year fits become candidates; nextPage is the address of the next result
// page, or empty when there is none to read. False on a broken list (logged).
bool ParseFilmList(const std::string& text, const std::string& query, std::uint32_t year, const std::string& host,
                   std::vector<Candidate>& candidates, std::string& nextPage, long& entries, const LineLog& log);

// The film page as the local file (the page's head, the film's part with its
// links made to work from the file, a closing part) and the fields read from
// it; false when a marker of the page is missing.
bool CutFilmPage(const std::string& page, const std::string& host, std::string& file, FoundPage& fields);

} // namespace kd::plugin::orvelo
