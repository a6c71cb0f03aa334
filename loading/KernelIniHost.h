#pragma once
// What the kernel ini reader asks of the update job while it reads: module
// downloads for expert entries, the check of the announced program version
// and whether the job was cancelled.

#include <ctime>
#include <optional>
#include <string>

class KernelIniHost {
public:
    virtual ~KernelIniHost() = default;

    // Fetches and stages the expert module archive; moduleTime is in and out
    // (it advances when a newer module was staged). False when it failed.
    virtual bool DownloadExpertModule(const std::string& archiveName, std::time_t& moduleTime) = 0;
    // False when a text is missing or the program version is not of the
    // form major.minor.
    virtual bool CheckAppVersion(const std::optional<std::string>& iniVersion,
                                 const std::optional<std::string>& appVersion) = 0;
    virtual bool Cancelled() const = 0;
};
