/*
 * Builds a new kernel from the server's archives and keeps it only if the ini, logo, loader and
 * site steps succeed; trouble with a single expert module is merely reported. An archive is
 * fetched into the cache folder, compared by time with what the kernel has, checked for signature
 * and stamp, and installed from the bytes held in memory. The ini step must come first:
 * KernelIniReader fills kernel_ and handled_, and the last step uses handled_ to leave out experts
 * already dealt with. While reading, it calls back into this class for module downloads and the
 * version check.
 */
#include "loading/KernelUpdater.h"

#include <algorithm>

#include "core/CKdBinaryExpert.h"
#include "core/CKdKernel.h"
#include "core/TvDate.h"
#include "loading/DownloadFile.h"
#include "loading/KernelIniReader.h"
#include "loading/ModuleArchive.h"
#include "loading/ModuleSignature.h"
#include "loading/ModuleSignatureFile.h"
#include "loading/Sha256Digest.h"
#include "loading/StagedFileDigests.h"
#include "loading/UpdaterLineSink.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/PendingFile.h"
#include "platform/http/HttpSession.h"
#include "platform/jobs/CKdException.h"
#include "platform/module/PlainFileName.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kIniArchive = "ini_file.zip";
constexpr const char* kLogoArchive = "images.zip";
constexpr const char* kLoaderArchive = "loader.zip";
constexpr const char* kSitesArchive = "sites.zip";
constexpr const char* kVersionsPage = "versions.htm";
constexpr const char* kSignatureSuffix = ".sig";

std::string Cp1251(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

// The file's bytes; nullopt when it cannot be read or is larger than the cap.
std::optional<std::string> ReadCapped(const fs::path& file, std::uintmax_t cap)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    // Tested before reading, so that an oversized file is not loaded.
    if (error || size > cap)
        return std::nullopt;
    try {
        const std::vector<std::uint8_t> bytes = kd::DiskFile::ReadAll(file);
        // Tested again on what was really read, as the file may have grown since its size was
        // taken.
        if (bytes.size() > cap)
            return std::nullopt;
        return std::string(bytes.begin(), bytes.end());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

// The texts of one archive step: its start and the four outcomes (installed,
// install failed, not newer, download failed).
struct KernelUpdater::StepTexts {
    // The texts are UTF-8; Post converts them when they are shown.
    const char* start;
    const char* installed;
    const char* failed;
    const char* current;
    const char* unavailable;
};

// Members are built in the order of their declaration, so settings_ must be declared before
// protector_, and both before stamps_. They read settings_ because the parameter has been moved
// from.
KernelUpdater::KernelUpdater(kd::HttpSession& session, Settings settings, const CKdKernel& current,
                             UpdaterLineSink& sink, const ModuleSignature& signature)
    : session_(session), settings_(std::move(settings)), sink_(sink), signature_(signature),
      protector_(settings_.keyFile), stamps_(settings_.stampFile, protector_), kernel_(std::make_unique<CKdKernel>()),
      takenOver_(static_cast<long>(current.GetExperts().size()))
{
    // The new kernel starts with the current one's experts, which are shared objects. Their new
    // values therefore go through UpdateOf and not into the experts themselves.
    kernel_->AppendExperts(current);
}

KernelUpdater::~KernelUpdater() = default;

kd::ThreadResult KernelUpdater::Run()
{
    bool succeeded = false;
    handled_.clear();
    try {
        // The chain stops at the first step that returns false. An archive that needs no update
        // returns true, so the following steps still run.
        if (UpdateIni() && UpdateLogoLibrary() && UpdateLoaderModule() && UpdateSiteDescriptions()) {
            UpdateExpertModules();
            succeeded = true;
        }
    } catch (const kd::CKdException&) {
        succeeded = false;
    } catch (const std::exception&) {
        succeeded = false;
    }
    // The experts it created go with the kernel; the taken-over ones stay
    // with the current kernel, untouched.
    if (session_.Cancelled()) {
        // Cancellation is tested before success, so a cancel that arrives after the last step
        // still discards the kernel.
        kernel_.reset();
        return kd::ThreadResult::Cancelled;
    }
    if (!succeeded) {
        kernel_.reset();
        return kd::ThreadResult::Failed;
    }
    return kd::ThreadResult::Done;
}

// Leaves kernel_ empty, so a second call returns null, as does a call after a failed or cancelled
// run.
std::unique_ptr<CKdKernel> KernelUpdater::TakeKernel() { return std::move(kernel_); }

void KernelUpdater::Post(const char* utf8) { sink_.Post(Cp1251(utf8)); }

bool KernelUpdater::Cancelled() const { return session_.Cancelled(); }

// storedTime goes in as the time already held and comes back as the server's, limited to
// kMaxSecondsAhead past the present. Callers take a result of 1 as success and everything else as
// failure.
int KernelUpdater::Fetch(const std::string& name, std::time_t& storedTime, bool text)
{
    // Received as bytes either way: the signatures cover what was served.
    const std::string accept = text ? "Accept: text/*\r\n" : "Accept: binary/*\r\n";
    const std::string headers = accept + "User-Agent: " + session_.Settings().agent + "\r\n";
    const bool signature = name.ends_with(kSignatureSuffix);
    // The limit depends on the kind of file: pages, signature files and signed archives each have
    // their own.
    const std::uint64_t cap = text        ? kDownloadSizeCap
                              : signature ? ModuleSignatureFile::kMaxFileBytes
                                          : ModuleSignature::kMaxSignedFileSize;
    const int result = DownloadFile(session_, settings_.serverRoot + kDownloadPath + name,
                                    settings_.cacheFolder / kd::Cp1251ToUtf8(name), kTransferBinary, headers,
                                    storedTime, false, cap);
    // A date far ahead would make every later file count as older.
    storedTime = std::min(storedTime, CurrentTime() + static_cast<std::time_t>(ArchiveStamps::kMaxSecondsAhead));
    return result;
}

std::optional<std::int64_t> KernelUpdater::SignedStamp(const std::string& name, std::string_view bytes)
{
    // The signature of "ini_file.zip" is fetched as "ini_file.zip.sig".
    const std::string signatureName = name + kSignatureSuffix;
    const fs::path signatureFile = settings_.cacheFolder / kd::Cp1251ToUtf8(signatureName);
    // The signature's own date is not used; 0 asks for it whatever its age.
    std::time_t anyTime = 0;
    std::optional<std::string> signatureText;
    if (Fetch(signatureName, anyTime) == 1)
        signatureText = ReadCapped(signatureFile, ModuleSignatureFile::kMaxFileBytes);
    std::error_code error;
    // Removed whether or not it could be read, since its text is already in memory.
    fs::remove(signatureFile, error);
    if (!signatureText)
        return std::nullopt;
    // The name goes into the check together with the bytes. The result is the signed stamp, or
    // nullopt when the check fails.
    return signature_.VerifyArchive(bytes, name, *signatureText);
}

std::optional<std::string> KernelUpdater::AcceptArchive(const std::string& name, std::time_t kernelTime)
{
    const fs::path archive = settings_.cacheFolder / kd::Cp1251ToUtf8(name);
    // The file is read once, and these same bytes are verified, digested and returned for
    // installation. A later change of the file on disk has no effect on what is installed.
    std::optional<std::string> bytes = ReadCapped(archive, ModuleSignature::kMaxSignedFileSize);
    const std::optional<std::int64_t> stamp = bytes ? SignedStamp(name, *bytes) : std::nullopt;
    bool accepted = false;
    if (stamp) {
        // Recorded before anything is installed: a failed installation only
        // lets the same archive in again.
        const std::string digest = Sha256Digest::Of(*bytes);
        // The stamp is judged against the records, the kernel's time and the clock. An admitted
        // archive is still refused when the new record cannot be saved, because a later run would
        // not know of it.
        if (stamps_.Admits(name, *stamp, digest, kernelTime, CurrentTime())) {
            stamps_.Record(name, *stamp, digest);
            accepted = stamps_.Save();
        }
    }
    if (!accepted) {
        std::error_code error;
        // A refused archive is deleted here; an accepted one stays in the cache for the caller to
        // remove.
        fs::remove(archive, error);
        return std::nullopt;
    }
    return bytes;
}

bool KernelUpdater::FetchVersionsPage()
{
    const fs::path page = settings_.cacheFolder / kVersionsPage;
    std::time_t anyTime = 0;
    std::optional<std::string> bytes;
    if (Fetch(kVersionsPage, anyTime, true) == 1)
        bytes = ReadCapped(page, kDownloadSizeCap);
    // It is enough that the signature is valid; unlike an archive's, the stamp is neither compared
    // nor recorded.
    if (bytes && SignedStamp(kVersionsPage, *bytes))
        return true;
    std::error_code error;
    // No unverified page stays behind under the name that CheckAppVersion may fill with the
    // built-in one.
    fs::remove(page, error);
    return false;
}

bool KernelUpdater::UpdateIni()
{
    const std::string& root = settings_.serverRoot;
    const std::size_t slashes = root.find("//");
    // Only the message needs this: the part after "//", or the whole root when it has none.
    const std::string host = slashes == std::string::npos ? root : root.substr(slashes + 2);
    sink_.Post(kd::Format(Cp1251("Соединяемся с %s...").c_str(), host.c_str()));

    CKdKernel::ArchiveTimes times = kernel_->GetArchiveTimes();
    std::time_t serverTime = times.ini;
    if (Fetch(kIniArchive, serverTime) != 1) {
        Post("...произошла ошибка!");
        return false;
    }
    const fs::path archive = settings_.cacheFolder / kIniArchive;
    std::error_code error;
    // An equal time counts as current. The ini is then not read and handled_ stays empty, so
    // UpdateExpertModules goes through each rated binary expert.
    if (serverTime <= times.ini) {
        // A server without dates sends the file anyway.
        fs::remove(archive, error);
        Post("Ядро в обновлении не нуждается!");
        return true;
    }

    const fs::path iniFile = settings_.cacheFolder / KernelIniReader::kFileName;
    // The updater passes itself as the host, so the reader's downloads and cancel checks use this
    // session.
    KernelIniReader reader(*kernel_, handled_, sink_, *this);
    bool read = false;
    try {
        const std::optional<std::string> bytes = AcceptArchive(kIniArchive, times.ini);
        if (bytes && ModuleArchive::UnzipSingleFile(*bytes, settings_.cacheFolder, KernelIniReader::kFileName)) {
            fs::remove(archive, error);
            // Check runs first and refuses a file without "[End]", so a truncated ini does not
            // reach the kernel. It also posts the entry count before Read posts its messages.
            read = KernelIniReader::Check(iniFile, takenOver_, sink_) && reader.Read(iniFile);
        }
    } catch (const kd::CKdException&) {
        // Cancellation goes on to Run after the tidying up, while other exceptions become the
        // failure message below.
        fs::remove(iniFile, error);
        throw;
    } catch (const std::exception&) {
        read = false;
    }
    fs::remove(iniFile, error);
    if (!read) {
        Post("Во время обновления ядра произошла ошибка!");
        return false;
    }
    times = kernel_->GetArchiveTimes();
    // Stored after a complete read only, so a failed update does not count as current next time.
    times.ini = serverTime;
    kernel_->SetArchiveTimes(times);
    return true;
}

bool KernelUpdater::UpdateArchive(const char* archiveName, std::time_t& kernelTime, Install install,
                                  const StepTexts& texts)
{
    Post(texts.start);
    // Works on a copy; kernelTime changes only once the archive is installed.
    std::time_t serverTime = kernelTime;
    if (Fetch(archiveName, serverTime) != 1) {
        Post(texts.unavailable);
        return false;
    }
    const fs::path archive = settings_.cacheFolder / archiveName;
    std::error_code error;
    if (serverTime <= kernelTime) {
        // The server may have sent the file although it is not newer, so the cache is emptied in
        // this case too.
        fs::remove(archive, error);
        Post(texts.current);
        return true;
    }

    const std::optional<std::string> bytes = AcceptArchive(archiveName, kernelTime);
    // A refused archive gives no bytes, and InstallArchive is then not called.
    const bool installed = bytes && InstallArchive(*bytes, install, serverTime);
    if (installed)
        fs::remove(archive, error);
    if (!installed) {
        Post(texts.failed);
        return false;
    }
    kernelTime = serverTime;
    Post(texts.installed);
    return true;
}

bool KernelUpdater::InstallArchive(std::string_view bytes, Install install, std::time_t time)
{
    switch (install) {
    case Install::Unpack: {
        const auto file = ModuleArchive::UnzipSingleFile(bytes, settings_.cacheFolder);
        if (!file)
            return false;
        StagedFileDigests digests(settings_.cacheFolder, protector_);
        // The digest is filed under the bare file name, without the folder. The step succeeds only
        // if the digest list can be saved as well.
        digests.Record(file->file.filename().string(), file->digest);
        return digests.Save();
    }
    case Install::StageLibs: {
        StagedFileDigests digests(settings_.libsFolder, protector_);
        // The libs folder serves both the loader and the expert modules. The server's time is
        // passed along for the staged files.
        return ModuleArchive::StageModuleFiles(bytes, settings_.libsFolder, time, digests);
    }
    case Install::StageSites: {
        // Site descriptions are data for the recognition module, not code,
        // yet they steer what it does: they are signed like the rest.
        StagedFileDigests digests(settings_.sitesFolder, protector_);
        return ModuleArchive::StageModuleFiles(bytes, settings_.sitesFolder, time, digests);
    }
    }
    // Reached only with a value outside the listed cases.
    return false;
}

bool KernelUpdater::UpdateLogoLibrary()
{
    static const StepTexts texts{"Загружаем библиотеку логотипов...", "...библиотека обновлена успешно!",
                                 "...во время обновления библиотеки произошла ошибка!",
                                 "...библиотека в обновлении не нуждается!", "...невозможно загрузить библиотеку!"};
    // The times are copied, one of them is passed by reference, and the set is put back. After a
    // failure it is unchanged, so storing it does no harm.
    CKdKernel::ArchiveTimes times = kernel_->GetArchiveTimes();
    const bool goOn = UpdateArchive(kLogoArchive, times.logo, Install::Unpack, texts);
    kernel_->SetArchiveTimes(times);
    return goOn;
}

bool KernelUpdater::UpdateLoaderModule()
{
    static const StepTexts texts{"Загружаем модуль загрузки...", "...модуль обновлён успешно!",
                                 "...во время обновления модуля произошла ошибка!",
                                 "...модуль в обновлении не нуждается!", "...невозможно загрузить модуль!"};
    CKdKernel::ArchiveTimes times = kernel_->GetArchiveTimes();
    // Installed like an expert module, but its time is kept among the kernel's archive times and
    // not with an expert.
    const bool goOn = UpdateArchive(kLoaderArchive, times.loader, Install::StageLibs, texts);
    kernel_->SetArchiveTimes(times);
    return goOn;
}

bool KernelUpdater::UpdateSiteDescriptions()
{
    static const StepTexts texts{"Загружаем описания сайтов...", "...описания сайтов обновлены успешно!",
                                 "...во время обновления описания сайтов произошла ошибка!",
                                 "...описания сайтов в обновлении не нуждаются!",
                                 "...невозможно загрузить описания сайтов!"};
    CKdKernel::ArchiveTimes times = kernel_->GetArchiveTimes();
    // Site descriptions are staged into a folder of their own, with their own digest list.
    const bool goOn = UpdateArchive(kSitesArchive, times.site, Install::StageSites, texts);
    kernel_->SetArchiveTimes(times);
    return goOn;
}

void KernelUpdater::UpdateExpertModules()
{
    // Iterates over a copy of the list; its shared pointers are also what handled_ is searched
    // for.
    const CKdKernel::ExpertList experts = kernel_->GetExperts();
    for (const auto& expert : experts) {
        // What remains are rated binary experts that the ini did not name, or whose download
        // failed while it was read.
        if (kernel_->RatingOf(*expert) == 0 || dynamic_cast<CKdBinaryExpert*>(expert.get()) == nullptr ||
            std::find(handled_.begin(), handled_.end(), expert) != handled_.end())
            continue;
        sink_.Post(kd::Format(Cp1251("Проверяем модуль %s...").c_str(), kd::ToUpper(expert->GetTitle()).c_str()));
        std::string archiveName = kd::ToLower(expert->GetModuleName());
        // "News.DLL" is lowered to "news.dll", cut at its first dot and becomes "news.zip". A name
        // without a dot is kept whole.
        archiveName = archiveName.substr(0, archiveName.find('.')) + ".zip";
        const std::time_t before = kernel_->ModuleTimeOf(*expert);
        std::time_t time = before;
        if (!DownloadExpertModule(archiveName, time))
            Post("...во время обновления модуля произошла ошибка!");
        else if (time == before)
            Post("...модуль в обновлении не нуждается!");
        else
            kernel_->UpdateOf(expert).serverModuleTime = time; // shared: applied at the hand-over
        sink_.PostEmpty();
    }
}

bool KernelUpdater::DownloadExpertModule(const std::string& archiveName, std::time_t& moduleTime)
{
    // The name comes from the server and becomes a cache file.
    if (!kd::IsPlainFileName(archiveName) || !kd::ToLower(archiveName).ends_with(".zip"))
        return false;
    // A copy, so that moduleTime stays as it was on each failing path.
    std::time_t serverTime = moduleTime;
    if (Fetch(archiveName, serverTime) != 1)
        return false;
    const fs::path archive = settings_.cacheFolder / kd::Cp1251ToUtf8(archiveName);
    // Stays true when the server's file is not newer: having nothing to install is a success.
    bool staged = true;
    if (serverTime > moduleTime) {
        // A module that could not be staged must not count as current.
        const std::optional<std::string> bytes = AcceptArchive(archiveName, moduleTime);
        staged = bytes && InstallArchive(*bytes, Install::StageLibs, serverTime);
    }
    std::error_code error;
    // The archive goes whatever the outcome, since installation used the bytes in memory.
    fs::remove(archive, error);
    if (!staged)
        return false;
    moduleTime = serverTime;
    return true;
}

bool KernelUpdater::CheckAppVersion(const std::optional<std::string>& iniVersion,
                                    const std::optional<std::string>& appVersion)
{
    // The ini version has to be present and not empty, but its value is not compared with
    // anything.
    if (!iniVersion || iniVersion->empty() || !appVersion)
        return false;
    const auto offered = KernelIniReader::ParseVersion(*appVersion);
    if (!offered)
        return false;
    const auto own = KernelIniReader::ParseVersion(settings_.programVersion);
    // With nothing announced before, the program's own version takes its place, which makes the
    // second comparison below the same as the first.
    const auto announced = settings_.announcedVersion.empty()
                               ? own
                               : KernelIniReader::ParseVersion(settings_.announcedVersion);
    // With own version 4.2 and 4.3 offered, the message is posted once: when 4.3 is stored as
    // announced, 4.3 < 4.3 fails. An unreadable own version posts nothing, while an unreadable
    // announced one does not hold the message back.
    if (own && *own < *offered && (!announced || *announced < *offered)) {
        // The built-in page is written only if the signed one could not be had. Either is in the
        // cache folder before the version is posted.
        if (!FetchVersionsPage() && settings_.builtInVersionsPage) {
            kd::PendingFile page(settings_.cacheFolder / kVersionsPage);
            page.Write(*settings_.builtInVersionsPage);
            page.Commit();
        }
        sink_.Post("APP_VERSION=" + *appVersion);
    }
    // True means that the versions were readable, not that a newer program exists.
    return true;
}
