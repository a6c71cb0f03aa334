/*
 * Serves as the expert whose answers and jobs come from a loaded library. LoadModule binds the
 * library and the record its GetDllInfo returned, the getters read that record, and Unbind drops
 * both. A job looks up its export by name, fills a request with borrowed pointers, calls it, and
 * turns a C++ exception into KD_RESULT_ERROR. Paths arrive in Windows-1251 and are converted to
 * UTF-8 before the file system or the module gets them.
 */
#include "core/CKdBinaryExpert.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "core/ExpertRunLog.h"
#include "core/LogFile.h"
#include "core/ModuleFileReplacement.h"
#include "core/TvDate.h"
#include "platform/module/PlainFileName.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL_DERIVED(CKdBinaryExpert, CKdExpert, "CKdBinaryExpert", 1)

namespace {

std::string Text(const char* utf8)
{
    return kd::Utf8ToCp1251(utf8);
}

// A module may leave a text of its record null, and a std::string must not be built from null, so
// null reads as empty.
std::string Copy(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::filesystem::path FilePath(const std::string& path)
{
    return std::filesystem::path(kd::Cp1251ToUtf8(path));
}

} // namespace

// The record and its five blocks are freed one by one with free, so the module must have allocated
// them separately with malloc or a relative. A null block is allowed, since free ignores it. The
// record goes last because the pointers are read from it.
void CKdBinaryExpert::InfoDeleter::operator()(ModuleInfo* info) const
{
    std::free(info->title);
    std::free(info->description);
    std::free(info->copyright);
    std::free(info->url);
    std::free(info->channels);
    std::free(info);
}

CKdBinaryExpert::CKdBinaryExpert() = default;

CKdBinaryExpert::CKdBinaryExpert(std::string module, std::string comment, std::uint16_t rating,
                                 std::int32_t reliable, std::int32_t common,
                                 std::uint16_t connectionPolicy)
    : CKdExpert(std::move(module), std::move(comment), rating, reliable, common, connectionPolicy)
{
}

CKdBinaryExpert::~CKdBinaryExpert()
{
    Unbind();
}

// The record is freed while the library that made it is still loaded. channels_ is not touched
// here, so LoadModule clears it itself.
void CKdBinaryExpert::Unbind()
{
    info_.reset();
    library_.Release();
}

std::uint32_t CKdBinaryExpert::GetId() const { return info_ ? info_->expertId : 0; }
std::uint16_t CKdBinaryExpert::GetDataTypes() const { return info_ ? info_->dataTypes : 0; }
std::uint8_t CKdBinaryExpert::GetTopicality() const { return info_ ? info_->topicality : 0; }
std::string CKdBinaryExpert::GetTitle() const { return info_ ? Copy(info_->title) : std::string(); }
std::string CKdBinaryExpert::GetUrl() const { return info_ ? Copy(info_->url) : std::string(); }
std::string CKdBinaryExpert::GetCopyright() const
{
    return info_ ? Copy(info_->copyright) : std::string();
}
std::string CKdBinaryExpert::GetDescription() const
{
    return info_ ? Copy(info_->description) : std::string();
}

bool CKdBinaryExpert::IsOutdated(std::time_t time) const
{
    return !info_ || CKdExpert::IsOutdated(time);
}

bool CKdBinaryExpert::IsResting() const
{
    if (!info_)
        return true;
    // The interval includes its end: with a minimumInterval of 60 and a last run at 1000, the
    // expert still rests at 1060 and this test lets it go at 1061.
    if (CurrentTime() - lastRun_ <= static_cast<std::time_t>(info_->minimumInterval))
        return true;
    return CKdExpert::IsResting();
}

// The old binding and channel list are dropped before anything is tried, so a failed load leaves
// the expert unbound and without channels, not on its former module.
bool CKdBinaryExpert::LoadModule(const std::string& path)
{
    Unbind();
    channels_.clear();
    if (path.empty() || !library_.Load(FilePath(path)))
        return false;
    try {
        const auto getDllInfo = library_.Find<GetDllInfoFunction>("GetDllInfo");
        ModuleInfo* info = getDllInfo != nullptr ? getDllInfo() : nullptr;
        if (info == nullptr) {
            library_.Release();
            return false;
        }
        // Ownership is taken before the channels are copied: if the copy throws, Unbind in the
        // handler still frees the record.
        info_.reset(info);
        // The ids are copied, so channels_ stays valid when the record is freed later.
        if (info_->channels != nullptr && info_->channelCount > 0)
            channels_.assign(info_->channels, info_->channels + info_->channelCount);
        return true;
    } catch (...) {
        Unbind();
        channels_.clear();
        return false;
    }
}

std::int32_t CKdBinaryExpert::LoadPrograms(const ProgramsJob& job, LoadedFileList& results)
{
    ExpertRunLog log(logSwitch_ != 0, job.logFolder, module_);
    // This check comes before the test for a module, so an unbound expert with nothing to load
    // reports KD_RESULT_POSTPONED, not KD_RESULT_MISSING. It also proves statusMatrix non-null,
    // which RunPrograms relies on.
    if (const std::int32_t stop = StartProgramsRun(job, log); stop != KD_RESULT_SUCCESS)
        return stop;
    if (!info_ || !library_.IsLoaded()) {
        log.Line(Text("Ошибка: Отсутствует модуль загрузки."));
        return KD_RESULT_MISSING;
    }
    const auto loadPrograms = library_.Find<LoadProgramsFunction>("LoadPrograms");
    if (loadPrograms == nullptr) {
        log.Line(Text("Ошибка: Отсутствует функция загрузки."));
        return KD_RESULT_MISSING;
    }
    return RunPrograms(loadPrograms, job, log, nullptr, results);
}

std::int32_t CKdBinaryExpert::LoadReviews(const ReviewsJob& job, ReviewPageList& pages)
{
    if (logSwitch_ != 0 && job.log != nullptr)
        WriteLogLine(job.log, FormatLogLineStart(CurrentTime()) +
                                  kd::Format(Text("Запускаем модуль %s.").c_str(), GetTitle().c_str()));
    if (!info_ || !library_.IsLoaded()) {
        WriteLogLine(job.log, Text("Ошибка: Отсутствует модуль загрузки."));
        return KD_RESULT_MISSING;
    }
    const auto loadReviews = library_.Find<LoadReviewsFunction>("LoadReviews");
    if (loadReviews == nullptr) {
        WriteLogLine(job.log, Text("Ошибка: Отсутствует функция загрузки."));
        return KD_RESULT_MISSING;
    }
    // Held in a local because the request keeps only its c_str(), which must stay valid until the
    // module returns.
    const std::string pageFolder = kd::Cp1251ToUtf8(job.pageFolder);
    ReviewRequest request{};
    request.host = job.host;
    request.session = job.session;
    request.proxyUser = job.proxyUser.c_str();
    request.proxyPassword = job.proxyPassword.c_str();
    request.statusLines = job.statusLines;
    request.query = job.query;
    request.pageFolder = pageFolder.c_str();
    request.cancel = job.cancel;
    request.log = job.log;
    // The page list travels through the request: given up here, possibly changed by the module,
    // and taken back by Reset below. That happens after an exception too, so pages already linked
    // in are not lost.
    request.pages = pages.Release();
    std::int32_t result = KD_RESULT_ERROR;
    try {
        result = loadReviews(&request);
        // Set on a normal return whatever the result code; a call that throws does not start a new
        // minimum interval.
        lastRun_ = CurrentTime();
    } catch (...) {
        result = KD_RESULT_ERROR;
    }
    pages.Reset(request.pages);
    LogExpertResult(job.log, result);
    return result;
}

std::int32_t CKdBinaryExpert::RecogniseFile(const std::string& incomingPath,
                                            const std::string& convertedPath,
                                            const std::string& outputPath,
                                            const std::string& workFolder,
                                            const std::string& logFolder)
{
    ExpertRunLog log(logSwitch_ != 0, logFolder, module_);
    log.Start(kd::Format(Text("Начинаем распознавать файл %s.").c_str(), incomingPath.c_str()));
    if (!info_ || !library_.IsLoaded()) {
        log.Line(Text("Ошибка: Отсутствует модуль распознавания."));
        return KD_RESULT_MISSING;
    }
    const auto loadFromFile = library_.Find<LoadFromFileFunction>("LoadFromFile");
    if (loadFromFile == nullptr) {
        log.Line(Text("Ошибка: Отсутствует функция распознавания."));
        return KD_RESULT_MISSING;
    }
    // The four converted texts must outlive the call, since the request holds bare pointers into
    // them. The initialisers below follow the field order of RecogniseRequest.
    const std::string incoming = kd::Cp1251ToUtf8(incomingPath);
    const std::string converted = kd::Cp1251ToUtf8(convertedPath);
    const std::string output = kd::Cp1251ToUtf8(outputPath);
    const std::string work = kd::Cp1251ToUtf8(workFolder);
    RecogniseRequest request{incoming.c_str(), converted.c_str(), output.c_str(), work.c_str()};
    std::int32_t result = KD_RESULT_ERROR;
    try {
        result = loadFromFile(&request);
    } catch (...) {
        result = KD_RESULT_ERROR;
    }
    log.Exit(result);
    return result;
}

// Releases the current library, lets ReplaceModuleFile swap the files with LoadModule as the test
// of the new one, and leaves the expert bound to the target on success. The folder is joined to
// the names without a separator, so it must end with one.
bool CKdBinaryExpert::InstallModule(const std::string& stagedName, const std::string& folder,
                                    bool takeName)
{
    if (!kd::IsPlainFileName(stagedName))
        return false;
    // The last dot counts: "a.b.new" gives the base "a.b" and the target "a.b.dll". Without a dot,
    // substr takes the whole name as the base.
    const std::size_t dot = stagedName.rfind('.');
    const std::string base = stagedName.substr(0, dot);
    const std::string target = folder + base + ".dll";
    const std::filesystem::path newPath = FilePath(folder + stagedName);
    const std::filesystem::path targetPath = FilePath(target);
    const std::filesystem::path backupPath = FilePath(folder + base + ".old");

    // The library has to be let go before its file is replaced. If Release fails, no file has been
    // touched yet.
    if (library_.IsLoaded()) {
        info_.reset();
        if (!library_.Release())
            return false;
    }
    if (ReplaceModuleFile(newPath, targetPath, backupPath, [&] { return LoadModule(target); })) {
        if (takeName)
            module_ = stagedName;
        return true;
    }
    // Binds whatever now stands under the target name, normally the restored old module. Its
    // result is ignored because the installation has failed either way.
    LoadModule(target);
    return false;
}
