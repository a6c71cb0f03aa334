#pragma once
// Runs a piece of a test in a forked child whose files cannot grow beyond a
// size: a write past it fails with EFBIG, as on a disk that fills up halfway
// through a save. The test's own process keeps no limit.

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kd::test {

// The child's exit code: what the body returned, 125 when the limit could
// not be set, 126 when the body threw; -1 when the child did not end by
// itself.
inline int RunWithFileSizeLimit(rlim_t limit, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The write fails instead of the signal ending the child.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit capped {limit, limit};
        int code = 125;
        if (::setrlimit(RLIMIT_FSIZE, &capped) == 0) {
            try {
                code = body();
            } catch (...) {
                code = 126;
            }
        }
        ::_exit(code);
    }
    if (child < 0)
        return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace kd::test
