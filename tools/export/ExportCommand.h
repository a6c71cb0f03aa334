#pragma once
// One export run from the command line, outside the program, as the export
// wizard and the scheduled exports run it: a database file of a program
// folder, a range of days, JTV or an export template with one of its output
// modes, optionally an export filter of the settings, into a file (a folder
// for JTV).
//
//   kadrum-export --home DIR --database FILE --first YYYY-MM-DD --last YYYY-MM-DD
//                 (--jtv | --template FILE --mode ID) [--filter TITLE] [--today YYYY-MM-DD] OUT
//
// With --today the program's clock stands at noon of that day (the
// database's archive cleaning and reminders go by it) instead of the
// system's.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kd {
class SettingsStore;
}

struct ExportCommand {
    std::filesystem::path home;
    std::filesystem::path database;
    std::time_t firstDay = 0; // day values
    std::time_t lastDay = 0;
    bool jtv = false;
    std::filesystem::path templateFile;
    std::int32_t mode = 0;
    std::optional<std::string> filter; // Windows-1251
    std::optional<std::time_t> today;  // the clock's moment
    std::filesystem::path output;

    static constexpr const char* kUsage =
        "usage: kadrum-export --home DIR --database FILE --first YYYY-MM-DD --last YYYY-MM-DD "
        "(--jtv | --template FILE --mode ID) [--filter TITLE] [--today YYYY-MM-DD] OUT\n";

    // The arguments after the program's name; nullopt with the reason
    // (UTF-8) when they do not make a run.
    static std::optional<ExportCommand> Parse(const std::vector<std::string>& arguments, std::string& error);

    // Runs the export with the export filters and the parts of the day of
    // the settings (the default export filters when it has none). False
    // when it failed; `messages` (UTF-8) say why, and what a JTV export had
    // to leave out.
    bool Run(const kd::SettingsStore& settings, std::vector<std::string>& messages) const;
};
