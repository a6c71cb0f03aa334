#pragma once
// The three auto-selection lists as the settings dialog shows them and the
// exchange file carries them: director lines ("Surname, Name"), film lines
// ("Title [Surname, Name; ...]") and strings. Texts are Windows-1251.

#include <string>
#include <vector>

struct AutoSelectLines {
    // Which of the three lists a file holds, or an import or export takes.
    struct Kinds {
        bool directors = false;
        bool movies = false;
        bool patterns = false;
        bool operator==(const Kinds&) const = default;
    };

    std::vector<std::string> directors;
    std::vector<std::string> movies;
    std::vector<std::string> patterns;

    // Merges the chosen lists of the read lines into these, in the order
    // directors, films, strings (see SortedLineMerge): lines already listed
    // are dropped, no listed line is removed or changed. Whether a line was
    // added.
    bool Merge(const AutoSelectLines& read, const Kinds& chosen);

    bool operator==(const AutoSelectLines&) const = default;
};
