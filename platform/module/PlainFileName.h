#pragma once
// Names of module files and staged files come from the kernel file and the
// maker's server; they become paths only when they name a file directly in
// the intended folder.

#include <string_view>

namespace kd {

// True for a non-empty name without path separators, drive colons, control
// characters or a ".." component, and not "." itself.
bool IsPlainFileName(std::string_view name);

} // namespace kd
