#pragma once
// Indenting a nested XML fragment of a record rendering: every line break
// inside it is followed by n blanks, and n blanks go in front of it.

#include <string>

std::string IndentXml(const std::string& fragment, int blanks);
