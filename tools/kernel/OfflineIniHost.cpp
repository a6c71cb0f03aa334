/*
 * Downloads nothing and reports every expert module as present; the version check asks only
 * whether versions were given.
 */
#include "tools/kernel/OfflineIniHost.h"

bool OfflineIniHost::DownloadExpertModule(const std::string&, std::time_t&) { return true; }

bool OfflineIniHost::CheckAppVersion(const std::optional<std::string>& iniVersion,
                                     const std::optional<std::string>& appVersion)
{
    return iniVersion && !iniVersion->empty() && appVersion;
}
