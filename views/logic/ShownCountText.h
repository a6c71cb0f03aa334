#pragma once
// The status-bar text that counts the rows a grid shows, in the Russian
// plural the number takes: programmes in programme mode, films in the
// encyclopedia lists. Empty for no rows. Windows-1251.

#include <cstddef>
#include <string>

std::string ShownCountText(std::size_t rows, bool films);
