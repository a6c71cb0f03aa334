#pragma once
// The kernel ini reader's host for building a kernel file offline: expert
// modules count as present (they come with the program folder) and the
// program version is not announced.

#include "loading/KernelIniHost.h"

class OfflineIniHost : public KernelIniHost {
public:
    bool DownloadExpertModule(const std::string& archiveName, std::time_t& moduleTime) override;
    bool CheckAppVersion(const std::optional<std::string>& iniVersion,
                         const std::optional<std::string>& appVersion) override;
    bool Cancelled() const override { return false; }
};
