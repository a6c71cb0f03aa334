#pragma once
// A name stored as "surname, given names" in natural order: "given names
// surname". A name without a comma comes back unchanged.

#include <string>

std::string SwapSurnameAndName(const std::string& text);
