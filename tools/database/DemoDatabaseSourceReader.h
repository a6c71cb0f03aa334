#pragma once
// Reads a demo database source from a text file: one record a line, fields
// separated by tabs, UTF-8 text. Empty lines and lines starting with "#" are
// skipped. Positional fields come first, then options as name=value or a bare
// name.
//
//   channel  ID                          subscribes a channel of the kernel
//   show     DAYS  HH:MM  CHANNEL  TITLE  [film] [original=TEXT] [mark=1|6] [reviews]
//
// DAYS are offsets from the Monday of the week, 0 to 6, as a list of days
// and ranges ("0-4", "5,6", "0-2,4"). A time before 05:00 belongs to the
// night after the day, as the television day runs from 05:00 to 05:00. A
// showing marked "film" or with an original title is a film; its title is a
// listing title, from which the film takes its title, countries and year
// (Х/ф "Солярис" (СССР, 1972)). A film marked "reviews" waits in the review
// queue, so that the review plug-ins search it once the program runs. A
// show's channel must have its channel line before it.

#include <filesystem>
#include <string_view>

#include "tools/database/DemoDatabaseSource.h"

class DemoDatabaseSourceReader {
public:
    // Throws std::runtime_error naming the line of the first error.
    static DemoDatabaseSource Parse(std::string_view text);
    static DemoDatabaseSource ReadFile(const std::filesystem::path& path);
};
