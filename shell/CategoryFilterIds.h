#pragma once
// The categories 1, 2, 3 and 10 that the view filters name when they
// restrict nothing but categories: each id once, in the order met. The
// setup wizard starts from them and the new-database wizard switches them
// on.

#include <cstdint>
#include <vector>

class CKdFilter;

std::vector<std::uint8_t> CategoryFilterIds(const std::vector<CKdFilter>& filters);
