#pragma once
// The programme items of the job's lists as UTF-8 lines of tab-separated
// fields: channel id, local start "YYYY-MM-DD HH:MM", local end or empty,
// title, description (its line breaks as "\n"), broadcast day
// "YYYY-MM-DD", the delivering expert's id (empty for none) and "excluded"
// for an item only its related channels take.

#include <string>
#include <vector>

class ListingResults;

std::vector<std::string> ProgrammeTsvLines(ListingResults& results);
