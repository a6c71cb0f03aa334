#pragma once
// The pages of the Lexikor encyclopedia (Windows-1251 as received) as plain
// functions over their text: the title form, the search result page and
// the article cut into its local file.

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/common/Candidate.h"
#include "plugins/common/FoundPage.h"
#include "plugins/common/ReviewSearch.h"

namespace kd::plugin::lexikor {

// The comparison form of a Russian title; with the year wanted, a closing
// "(dddd)" gives the year (0 otherwise).
std::string NormalizeRussianTitle(std::string_view title, bool yearWanted, std::uint32_t& year);

// Whether a hit's title names the query (comparison form) with a year that
// fits the film's.
bool ArticleTitlesMatch(const std::string& hit, const std::string& query, std::uint32_t year);

// One result page: the site's hit count is the entry count; the matching
// hits become candidates ("TopicNumber=N"). False on a page without the
// count or with a broken hit (logged).
bool ParseArticleList(const std::string& page, const std::string& query, std::uint32_t year,
                      std::vector<Candidate>& candidates, long& entries, const LineLog& log);

// The article as the local file (the page's head, the article's text) and
// the fields of its head paragraph and director line; false when a marker
// is missing.
bool CutArticlePage(const std::string& page, std::string& file, FoundPage& fields);

} // namespace kd::plugin::lexikor
