#pragma once
// A command run in a fresh process through kadrum-measured-run, so that its
// time and resident peak are its own and not the benchmark's.

#include <filesystem>
#include <string>
#include <vector>

namespace kd::bench {

struct ProcessFigures {
    bool succeeded = false; // started and ended with status 0
    std::string errors;     // the first line the command wrote to its error stream
    std::string output;     // the first line it wrote to its standard output
    double seconds = 0;
    double peakMegabytes = 0;
};

// `measuredRun` is the path of kadrum-measured-run; `command` the program's
// path and its arguments. The figures pass through files in `scratch`.
ProcessFigures RunMeasured(const std::string& measuredRun, const std::vector<std::string>& command,
                           const std::filesystem::path& scratch);

} // namespace kd::bench
