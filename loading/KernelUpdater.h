#pragma once
// The work of the update job: brings the reference data and the downloadable
// modules up to date from the maker's server. In a fixed order it fetches
// the kernel ini file, the logo library, the recognition module and the site
// descriptions, then every binary expert's module, and builds a new kernel
// from what it read. Every archive of the server is taken only when its
// detached signature "NAME.zip.sig" (ModuleSignatureFile) verifies for its
// name and bytes and its signed stamp is admitted (ArchiveStamps); it is then
// unpacked from the very bytes that were checked. The notes on a new version
// ("versions.htm"), shown to the user, are signed the same way. Module files are staged
// beside the old ones and installed at the next start.
//
// Runs on the job's thread with the job's session; every progress and
// result text goes to the line sink. The job wrapper takes the job mutex,
// opens the session and hands the kernel over.

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loading/ArchiveStamps.h"
#include "loading/KernelIniHost.h"
#include "platform/jobs/JobMessageCodes.h"
#include "platform/protect/SecretProtector.h"

class CKdExpert;
class CKdKernel;
class ModuleSignature;
class UpdaterLineSink;
namespace kd {
class HttpSession;
}

class KernelUpdater : public KernelIniHost {
public:
    // Every download lies below the server root under this path.
    static constexpr const char* kDownloadPath = "downloads/3.0/";

    struct Settings {
        // An absolute URL ending in "/"; it may carry a port.
        std::string serverRoot;
        std::filesystem::path cacheFolder;
        std::filesystem::path libsFolder;
        std::filesystem::path sitesFolder;
        // The list of the stamps installed (ArchiveStamps) and the user's key
        // file that authenticates it and the folders' digest lists.
        std::filesystem::path stampFile;
        std::filesystem::path keyFile;
        // The program's own version and the last version announced to the
        // user (the "Downloads" setting "AppVersion"; empty for the own one).
        std::string programVersion;
        std::string announcedVersion;
        // Written as "versions.htm" when the server's page cannot be fetched.
        std::optional<std::string> builtInVersionsPage;
    };

    // The new kernel starts with the current kernel's experts (the same
    // objects) and its archive times; it never writes into those experts but
    // keeps their changes as expert updates for the hand-over.
    KernelUpdater(kd::HttpSession& session, Settings settings, const CKdKernel& current, UpdaterLineSink& sink,
                  const ModuleSignature& signature);
    ~KernelUpdater() override;
    KernelUpdater(const KernelUpdater&) = delete;
    KernelUpdater& operator=(const KernelUpdater&) = delete;

    // Runs the chain of steps. Done: the new kernel is ready to be taken.
    // Failed: a step failed or an error ended the chain. Cancelled: the
    // session's cancel flag was raised.
    kd::ThreadResult Run();
    // The new kernel, once; null after a failed or cancelled run.
    std::unique_ptr<CKdKernel> TakeKernel();

    // The steps; true to go on with the next one.
    bool UpdateIni();
    bool UpdateLogoLibrary();
    bool UpdateLoaderModule();
    bool UpdateSiteDescriptions();
    void UpdateExpertModules();

    // KernelIniHost.
    bool DownloadExpertModule(const std::string& archiveName, std::time_t& moduleTime) override;
    bool CheckAppVersion(const std::optional<std::string>& iniVersion,
                         const std::optional<std::string>& appVersion) override;
    bool Cancelled() const override;

private:
    struct StepTexts;
    enum class Install { Unpack, StageLibs, StageSites };

    bool UpdateArchive(const char* archiveName, std::time_t& kernelTime, Install install, const StepTexts& texts);
    bool InstallArchive(std::string_view bytes, Install install, std::time_t time);
    // Downloads below the download path into the cache, as the bytes served;
    // 1 on success. The server's time is never taken as later than a day
    // ahead of the clock.
    int Fetch(const std::string& name, std::time_t& storedTime, bool text = false);
    // The signed stamp when the server's signature file for the name
    // ("NAME.sig") is the maker's signature of exactly these bytes under
    // that name; the signature file is not kept.
    std::optional<std::int64_t> SignedStamp(const std::string& name, std::string_view bytes);
    // The bytes of the cached archive when its signature holds for them and
    // its name, and its stamp is admitted (against the kernel's time for the
    // archive) and recorded; a refused archive is deleted.
    std::optional<std::string> AcceptArchive(const std::string& name, std::time_t kernelTime);
    // Leaves the server's notes on the new version in the cache as
    // "versions.htm" when the maker signed them like the archives; false,
    // and no page there, otherwise.
    bool FetchVersionsPage();
    void Post(const char* utf8);

    kd::HttpSession& session_;
    Settings settings_;
    UpdaterLineSink& sink_;
    const ModuleSignature& signature_;
    const kd::SecretProtector protector_;
    ArchiveStamps stamps_;
    std::unique_ptr<CKdKernel> kernel_;
    long takenOver_ = 0;
    std::vector<std::shared_ptr<CKdExpert>> handled_;
};
