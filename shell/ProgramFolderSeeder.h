#pragma once
// The first start's filling of the program folder: its sub-folders, and the
// templates, sounds, help, modules, demo kernel, encyclopedia and database
// of the installed data folder, laid out there as they lie in the program
// folder. What the program folder holds already is never replaced, so the
// user's database, kernel and settings stay; seeding again only adds what is
// missing. The help pages alone are the program's own: they follow the
// installed ones, so that a newer program brings its help along.

#include <filesystem>
#include <string>

class ProgramFolderSeeder {
public:
    // Makes the program folder's sub-folders (Libs/, Cache/, Cache/incoming/,
    // Sites/, Sounds/, Databases/, Incoming/, Catalogues/, Design/, Export/,
    // Images/, Print/, Covers/) and copies every file of the installed data
    // folder that the program folder lacks; files already there are never
    // overwritten, but for the pages of Help/ that differ from the installed
    // ones. Each copy appears whole or not at all, with the source's
    // permissions (modules stay executable). False with the reason in `error`
    // (Windows-1251) when a folder cannot be made, a file stands where a
    // folder must be, or a file cannot be copied; what was copied before
    // stays.
    static bool Seed(const std::filesystem::path& installed, const std::filesystem::path& programFolder,
                     std::string& error);

    // Where the installed data lies: $KADRUM_DATA_DIR when set, else the
    // first existing of <exe dir>/../data, <exe dir>/data and
    // <exe dir>/../share/kadrum, else the data folder of the build tree the
    // program was built in; empty when there is none.
    static std::filesystem::path InstalledDataFolder();
};
