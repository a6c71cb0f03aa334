#pragma once
// Reads a catalogue source from a text file: one record a line, fields
// separated by tabs, UTF-8 text. Empty lines and lines starting with "#" are
// skipped. Positional fields come first, then options as name=value or a bare
// name. Records refer to persons, films, festivals and nominations by the key
// given in their first field; to genres, countries and the other tables by
// name (genres and countries also by code). Option values may hold \n, \t,
// \s (a blank) and \\. A sum without ":CURRENCY" has no currency.
//
//   stamp        VALUE
//   genre        CODE  NAME                      (table order is line order)
//   currency     NAME
//   keyword      NAME  GROUP
//   language     NAME
//   company      NAME  [country=C]
//   reason       TEXT
//   certificate  MINIMUM-AGE  TEXT
//   person       KEY  RUSSIAN-NAME  [native=NAME] [classic] [born=Y-M-D]
//                [died=Y-M-D] [countries=C;C]
//   film         KEY  [year=Y] [colour=0|1] [sound=0|1] [hit] [voted]
//                [length=MIN[-MAX]] [countries=C;C] [genres=G;G]
//                [keywords=K;K] [languages=L;L] [companies=N;N] [reasons=R;R]
//                [certificate=TEXT] [budget=VALUE:CURRENCY]
//                [boxoffice=VALUE:CURRENCY;...] [plot=TEXT]
//   title        FILM  ru|orig  TEXT
//   credit       FILM  director|actor|cameraman|composer|editor|producer|writer
//                PERSON [PERSON...]
//   festival     KEY  ID  SHORT-TITLE  FULL-TITLE  PLACEMENT  [group=N]
//   nomination   KEY  FESTIVAL  NAME  [listed]
//   award        FILM  NOMINATION  YEAR  [event=N] [nominated]
//                [person=PERSON] [laureate=TEXT]

#include <filesystem>
#include <string_view>

#include "tools/catalogue/CatalogueSource.h"

class CatalogueSourceReader {
public:
    // Throws std::runtime_error naming the line of the first error.
    static CatalogueSource Parse(std::string_view text);
    static CatalogueSource ReadFile(const std::filesystem::path& path);
};
