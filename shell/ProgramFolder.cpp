/*
 * Finds the program's data folder from the command line, the environment or the account's home, in
 * that order. HomeOption() extracts the option that Resolve() takes first; neither creates or
 * checks the folder.
 */
#include "shell/ProgramFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

// Treats an empty variable as unset and copies the value, since a later change of the environment
// may invalidate getenv's pointer.
std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

std::filesystem::path UserHome()
{
    if (std::optional<std::string> home = Variable("HOME"))
        return *home;
    // No HOME (a service start): the account's own home folder.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the account has no entry, so the result pointer must be
    // tested too.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
        && found->pw_dir != nullptr)
        return found->pw_dir;
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path ProgramFolder::Resolve(std::optional<std::string_view> homeOption)
{
    if (homeOption && !homeOption->empty())
        return std::filesystem::absolute(std::filesystem::path(*homeOption));
    if (std::optional<std::string> home = Variable("KADRUM_HOME"))
        return std::filesystem::absolute(*home);
    if (std::optional<std::string> data = Variable("XDG_DATA_HOME"); data && std::filesystem::path(*data).is_absolute())
        return std::filesystem::path(*data) / "Kadrum";
    return std::filesystem::absolute(UserHome() / ".local" / "share" / "Kadrum");
}

std::optional<std::string> ProgramFolder::HomeOption(int argc, const char* const* argv)
{
    // Stops one short of the end, so a closing "--home" without a folder is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--home")
            return std::string(argv[i + 1]);
    return std::nullopt;
}
