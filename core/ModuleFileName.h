#pragma once
// Finding module files (libraries, site descriptions, staged updates) by the
// names the kernel file and the maker's server give them. The names are
// compared without regard to case, as the server writes them, while the file
// system here tells case apart. Names are Windows-1251; on disk they are
// UTF-8. Check a name with kd::IsPlainFileName before it gets here.

#include <filesystem>
#include <string_view>

// The entry of the folder whose name equals the name without regard to case;
// an exact match wins. The folder joined with the name when there is none.
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, std::string_view name);
