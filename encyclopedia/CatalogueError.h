#pragma once
// The encyclopedia file is damaged or not in the expected layout. Opening
// fails with it instead of reading out of bounds.

#include <stdexcept>
#include <string>

class CatalogueError : public std::runtime_error {
public:
    explicit CatalogueError(const std::string& what) : std::runtime_error(what) {}
};
