#pragma once
// Where a director line goes in a film's director list, which the editor
// keeps free of lines naming the same director: a line equal to a listed one
// (ignoring case) is already there; so is the short form of a listed line
// written in two forms ("Surname, Name / Other spelling"), while a two-form
// line replaces its listed short form. Texts are Windows-1251.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DirectorLinePlacement {
public:
    enum class Kind {
        New,           // no listed line names the director
        AlreadyListed, // the same line, or its fuller form, is listed at `index`
        ReplacesShort, // the line at `index` is the new line's short form
    };
    struct Match {
        Kind kind = Kind::New;
        std::size_t index = 0;
        bool operator==(const Match&) const = default;
    };

    // The text before the first "/", trimmed; nothing when the text has no
    // "/" or nothing stands before it.
    static std::optional<std::string> ShortForm(std::string_view line);

    // The first listed line, from the top, that matches the new line.
    static Match Find(const std::vector<std::string>& lines, std::string_view line);
};
