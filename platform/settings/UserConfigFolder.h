#pragma once
// The user's configuration folder: $XDG_CONFIG_HOME, or ~/.config when the
// variable is unset or not an absolute path (the home folder taken from
// $HOME, else from the user database).

#include <filesystem>

namespace kd {

std::filesystem::path UserConfigFolder();

} // namespace kd
