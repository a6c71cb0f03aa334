/*
 * Starts openbox as a child process unless the display already has a window manager, and waits
 * until the root window names one. The constructor prepares arguments and environment, forks, then
 * polls both the display and the child; the destructor ends the child it started. A process_ above
 * zero means there is a child to end, while running_ tells whether a manager answered.
 */
#include "tests/support/window/WindowManager.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace kd::test {

namespace {

constexpr const char* kProgram = "openbox";

// Tries the PATH entries in order: "/usr/bin:/bin" gives /usr/bin/openbox, then /bin/openbox. The
// result is empty when none can be executed or PATH is unset.
std::filesystem::path FindProgram()
{
    const char* path = std::getenv("PATH");
    std::string rest = path == nullptr ? "" : path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / kProgram;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return {};
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The window a manager names as its own on the root
// (_NET_SUPPORTING_WM_CHECK); 0 while there is none.
Window SupportingWindow(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    // Asks for one 32-bit item. Xlib hands format 32 data over as an array of long, the size of a
    // Window, which is why the cast below fits on 64-bit systems too.
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data)
            == Success
        && data != nullptr && count == 1 && format == 32)
        found = *reinterpret_cast<Window*>(data);
    if (data != nullptr)
        XFree(data);
    return found;
}

} // namespace

bool WindowManager::IsInstalled() { return !FindProgram().empty(); }

WindowManager::WindowManager(const std::filesystem::path& folder)
{
    const std::filesystem::path program = FindProgram();
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return;
    // One that runs already serves as well.
    running_ = SupportingWindow(display.get()) != 0;
    // process_ stays -1 here, so the destructor leaves a manager that ran before alone.
    if (running_ || program.empty())
        return;
    std::filesystem::create_directories(folder);
    // Everything the child needs is made before it forks: the test program
    // runs threads, so the child only calls what is safe there.
    std::vector<std::string> variables;
    // The two folder variables are left out of the copy, as a second entry of the same name would
    // make it unclear which one counts.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("XDG_CACHE_HOME=", 0) != 0 && variable.rfind("XDG_CONFIG_HOME=", 0) != 0)
            variables.push_back(variable);
    }
    variables.push_back("XDG_CACHE_HOME=" + (folder / "cache").string());
    variables.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
    // These pointers lead into the strings of variables, which must not change or grow from here
    // until the fork.
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string name = kProgram;
    std::string option = "--sm-disable";
    char* const arguments[] = {name.data(), option.data(), nullptr};
    // Taken before the fork, so that the child can tell whether its parent is still there.
    const pid_t parent = ::getpid();

    process_ = ::fork();
    if (process_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent ended before prctl took effect, no signal would ever come, so the child
        // leaves by itself.
        if (::getppid() != parent)
            ::_exit(1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execve(program.c_str(), arguments, environment.data());
        ::_exit(127);
    }
    if (process_ < 0)
        return;
    // The manager needs time to take over the display: it is looked for about every 20 ms for up
    // to 10 seconds. After that running_ stays false, but process_ is kept so that the destructor
    // still ends the child.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
        if (SupportingWindow(display.get()) != 0) {
            running_ = true;
            return;
        }
        int status = 0;
        if (::waitpid(process_, &status, WNOHANG) == process_) {
            // waitpid has reaped the child, so its number may go to another process and must not
            // be signalled later.
            process_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

WindowManager::~WindowManager()
{
    // This also keeps -1 away from kill, where it would mean every process the user may signal.
    if (process_ <= 0)
        return;
    ::kill(process_, SIGTERM);
    // Waiting reaps the child and makes sure it is gone before the next test starts.
    int status = 0;
    ::waitpid(process_, &status, 0);
}

} // namespace kd::test
