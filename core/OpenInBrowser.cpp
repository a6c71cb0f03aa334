/*
 * Holds one process-wide launcher behind a mutex and passes targets to it, converted to UTF-8.
 */
#include "core/OpenInBrowser.h"

#include <mutex>
#include <utility>

#include "platform/text/Cp1251.h"

namespace {

std::mutex& LauncherMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<BrowserLauncher>& InstalledLauncher()
{
    static std::shared_ptr<BrowserLauncher> launcher;
    return launcher;
}

} // namespace

void InstallBrowserLauncher(std::shared_ptr<BrowserLauncher> launcher)
{
    const std::lock_guard lock(LauncherMutex());
    InstalledLauncher() = std::move(launcher);
}

bool OpenInBrowser(std::string_view target)
{
    std::shared_ptr<BrowserLauncher> launcher;
    {
        // Only the pointer is copied under the lock. Launch runs outside it, and the copy keeps a
        // launcher alive that is replaced meanwhile.
        const std::lock_guard lock(LauncherMutex());
        launcher = InstalledLauncher();
    }
    if (!launcher) return false;
    return launcher->Launch(kd::Cp1251ToUtf8(target));
}
