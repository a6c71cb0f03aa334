#pragma once
// The pages of the Kinorev site (Windows-1251 as received) as plain
// functions over their text: the result page, the title test, and the
// review card cut into its local file with the fields of its kind.

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/common/Candidate.h"
#include "plugins/common/FoundPage.h"
#include "plugins/common/ReviewSearch.h"

namespace kd::plugin::kinorev {

// Card kinds: a film card, a release card, a DVD-release card, or none of
// them.
enum CardKind { kUnknownCard = 0, kFilmCard = 1, kReleaseCard = 2, kDvdCard = 3 };

// The kind of a card link.
int CardKindOf(const std::string& target);

// Removes quotes and punctuation; blanks stay.
std::string StripPunctuation(std::string_view text);
// Whether a result title (lower case) names the query title (lower case):
// its Russian title, one of the titles in its brackets, or an "A, или B"
// alternative.
bool MatchReviewTitle(const std::string& candidate, const std::string& query);
// The title's variants joined by TABs ("A (B / C)" gives A, B and C).
std::string SplitTitleVariants(std::string_view title);

// One result page: its entries are counted, those whose title matches and
// whose year fits become candidates, and the paths of its further result
// pages are appended to the queue (a path that does not begin with "/" gets
// one, so that it stays on the site's host). False on a page that is not a result
// page or has a broken entry (logged).
bool ParseReviewList(const std::string& page, const std::string& query, std::uint32_t year,
                     std::vector<Candidate>& candidates, std::vector<std::string>& queue, long& entries,
                     const LineLog& log);

// The card page as the local file (the page's head, the plug-in's frame, the
// card, the rest of the page) and the card's fields; false when a marker is
// missing.
bool CutReviewCard(const std::string& page, int kind, std::string& file, FoundPage& fields);

// The genres of the genre table named in the text (with the link test,
// only in a text of genre links); stored when the page has none yet.
void ExtractGenres(FoundPage& fields, std::string_view text, bool linkTest);

} // namespace kd::plugin::kinorev
