#pragma once
// The encyclopedia search dialog's fields; the pattern is Windows-1251.

#include <string>

struct CatalogueSearch {
    int kind = 0; // the view mode to search in, 1 to 4
    std::string pattern;
};
