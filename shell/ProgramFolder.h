#pragma once
// Where the program keeps everything it reads and writes: the folder given
// with "--home DIR", else $KADRUM_HOME, else $XDG_DATA_HOME/Kadrum, else
// ~/.local/share/Kadrum.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class ProgramFolder {
public:
    // An empty option or variable counts as not given; so does an
    // $XDG_DATA_HOME that is not an absolute path. The result is absolute.
    static std::filesystem::path Resolve(std::optional<std::string_view> homeOption = std::nullopt);

    // The DIR of the first "--home DIR" among the arguments after the
    // program's name.
    static std::optional<std::string> HomeOption(int argc, const char* const* argv);
};
