/*
 * Starts the measuring helper with the command appended to its arguments, waits for it and reads
 * the results back from files. The helper's standard output carries the figures, so the command's
 * own is sent to a separate file through --stdout. The file names in scratch are fixed, so runs at
 * the same time need folders of their own.
 */
#include "bench/support/MeasuredProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

extern char** environ;

namespace kd::bench {

ProcessFigures RunMeasured(const std::string& measuredRun, const std::vector<std::string>& command,
                           const std::filesystem::path& scratch)
{
    const std::filesystem::path output = scratch / "output.txt";
    std::vector<std::string> arguments{measuredRun, "--stdout", output.string()};
    arguments.insert(arguments.end(), command.begin(), command.end());
    // Points into the strings of arguments, which must not change until the spawn is done.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::filesystem::path figures = scratch / "figures.txt";
    const std::filesystem::path errors = scratch / "errors.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, figures.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ProcessFigures run;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        return run;
    long kilobytes = 0;
    // A line "0.812 63812" gives 0.812 seconds and 63812 / 1024, about 62.3 megabytes.
    std::ifstream(figures) >> run.seconds >> kilobytes;
    run.peakMegabytes = static_cast<double>(kilobytes) / 1024;
    // Unreadable figures leave kilobytes at 0, so a status of 0 alone does not make a success.
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0 && kilobytes > 0;
    std::getline(std::ifstream(errors), run.errors);
    std::getline(std::ifstream(output), run.output);
    return run;
}

} // namespace kd::bench
