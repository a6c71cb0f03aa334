#pragma once
// The key strings with which the database and the kernel file are scrambled.
// They only keep casual eyes off the files (they fold into one byte); both
// sides of a file must use the same string, so never change them.

#include <string_view>

inline constexpr std::string_view kDatabaseArchiveKey = "KaDrUmTeLePrOgRaMmA"; // 19 letters
inline constexpr std::string_view kKernelArchiveKey = "KaDrUmSpRaVoChNiKi";    // 18 letters
