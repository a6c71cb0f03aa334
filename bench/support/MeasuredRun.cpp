// kadrum-measured-run [--stdout FILE] PROGRAM ARGUMENT...
//
// Runs the program in a child process and prints its wall time in seconds
// and its resident peak in kilobytes ("0.812 63812") on the standard output;
// the program's own standard output goes to FILE, or is dropped, its error
// stream kept. The exit status is the program's (127 when it could not be
// started).
//
// A benchmark holding its fixtures in memory runs its subject through this:
// a process started straight from the benchmark would count the
// benchmark's memory into its resident peak, since the peak of the address
// space it leaves at exec is recorded with it.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    const char* output = "/dev/null";
    int first = 1;
    if (argc > 2 && std::string_view(argv[1]) == "--stdout") {
        output = argv[2];
        first = 3;
    }
    if (argc <= first) {
        std::fputs("usage: kadrum-measured-run [--stdout FILE] PROGRAM ARGUMENT...\n", stderr);
        return 2;
    }
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("kadrum-measured-run");
        return 127;
    }
    if (child == 0) {
        const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0)
            dup2(out, STDOUT_FILENO);
        execv(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("kadrum-measured-run");
        return 127;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%.3f %ld\n", seconds, usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
