/*
 * Runs an expert whose behaviour is described by an XML site description and carried out by a
 * separate recognition library. LoadModule checks the description and fills the members from it;
 * LoadPrograms and RecogniseFile then look up a function in the library by name and pass it the
 * parsed document. The document in site_ is the shared state: without it both runs end with a
 * missing-module result. InstallModule exchanges the description file and reloads the expert from
 * the new one.
 */
#include "core/CKdScriptExpert.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/DomReaders.h"
#include "core/ExpertRunLog.h"
#include "core/ModuleFileReplacement.h"
#include "platform/module/ModuleLibrary.h"
#include "platform/module/PlainFileName.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"

KD_IMPLEMENT_SERIAL_DERIVED(CKdScriptExpert, CKdExpert, "CKdScriptExpert", 1)

namespace {

// Channel ids stay below this; larger ones would alias real channels once cut
// to 16 bits.
constexpr long kChannelIdLimit = 9999;

std::string Text(const char* utf8)
{
    return kd::Utf8ToCp1251(utf8);
}

std::filesystem::path FilePath(const std::string& path)
{
    return std::filesystem::path(kd::Cp1251ToUtf8(path));
}

// Accepts exactly "0" or "1". Anything else, an empty value included, returns false and leaves the
// output untouched.
bool ReadFlag(const kd::XmlNode& site, std::string_view name, bool& on)
{
    const std::string value = GetAttributeValue(site, name);
    if (value != "0" && value != "1")
        return false;
    on = value == "1";
    return true;
}

// The position in the table is the value kept: "this day" gives 0, "next week" gives 2. Reordering
// the names would change the meaning of the number.
bool ReadTopicality(const kd::XmlNode& site, std::uint8_t& topicality)
{
    static const char* const names[] = {"this day", "this week", "next week", "next weeks",
                                        "this month"};
    const std::string value = GetAttributeValue(site, "Topicality");
    for (std::uint8_t i = 0; i < std::size(names); ++i) {
        if (value == names[i]) {
            topicality = i;
            return true;
        }
    }
    return false;
}

// The last-write time of an existing file, 0 when there is none.
std::time_t LastWriteTime(const std::filesystem::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mtime : 0;
}

} // namespace

CKdScriptExpert::CKdScriptExpert() = default;

CKdScriptExpert::CKdScriptExpert(std::string module, std::string comment, std::uint16_t rating,
                                 std::int32_t reliable, std::int32_t common,
                                 std::uint16_t connectionPolicy)
    : CKdExpert(std::move(module), std::move(comment), rating, reliable, common, connectionPolicy)
{
}

CKdScriptExpert::~CKdScriptExpert() = default;

// Releases this object's hold on the document and clears what was read from it. A run in progress
// holds its own shared pointer, so the document lives until that run ends.
void CKdScriptExpert::Unload()
{
    site_.reset();
    id_ = 0;
    dataTypes_ = 0;
    topicality_ = 0;
    title_.clear();
    url_.clear();
    copyright_.clear();
    description_.clear();
    channels_.clear();
}

// Starts by unloading, so any failure leaves the expert empty rather than with its former data.
// The required values are checked into locals first and the members are set at the end; an
// exception between those assignments is caught and unloads again, so no half-filled expert
// remains.
bool CKdScriptExpert::LoadModule(const std::string& path)
{
    Unload();
    try {
        auto document = std::make_shared<kd::XmlDocument>();
        if (path.empty() || !document->LoadFile(FilePath(path)))
            return false;
        const kd::XmlNode site = document->SelectSingle("//Site");
        const std::string id = GetAttributeValue(site, "Id");
        bool programs = false;
        bool announces = false;
        std::uint8_t topicality = 0;
        if (id.size() != 4 || !ReadFlag(site, "Programs", programs) ||
            !ReadFlag(site, "Announces", announces) || !ReadTopicality(site, topicality))
            return false;
        // Debug is optional: empty means off, but a value other than 0 or 1 rejects the whole
        // description.
        const std::string debug = GetAttributeValue(site, "Debug");
        if (!debug.empty() && debug != "0" && debug != "1")
            return false;

        // Packs the four characters with the first one highest: "ABCD" becomes 0x41424344. The
        // cast to unsigned char matters for characters from 0x80 up, which as negative values
        // would overwrite the bytes already packed.
        std::uint32_t packed = 0;
        for (const char c : id)
            packed = (packed << 8) | static_cast<unsigned char>(c);
        // The two flags say what the expert delivers; the presence of a Downloads or a Parser
        // element adds the online or offline bit.
        std::uint16_t types = (programs ? KD_DATA_PROGRAMS : 0) | (announces ? KD_DATA_ANNOUNCES : 0);
        if (document->SelectSingle("//Site/Downloads"))
            types |= KD_DATA_ONLINE;
        if (document->SelectSingle("//Site/Parser"))
            types |= KD_DATA_OFFLINE;

        std::vector<std::uint16_t> channels;
        for (const kd::XmlNode& channel : document->Select("//Site/Channels/Group/Channel")) {
            const long value = kd::ReadDecimal(GetAttributeValue(channel, "Id"));
            // Ids from 1 to 9998 are kept, so the cast to 16 bits loses nothing. An id out of
            // range or seen before is passed over without rejecting the description, and the
            // others keep their order in the document.
            if (value <= 0 || value >= kChannelIdLimit)
                continue;
            const auto channelId = static_cast<std::uint16_t>(value);
            if (std::find(channels.begin(), channels.end(), channelId) == channels.end())
                channels.push_back(channelId);
        }

        title_ = SelectNodeText(*document, "Site", "Title");
        url_ = SelectNodeText(*document, "Site", "Url");
        copyright_ = SelectNodeText(*document, "Site", "Copyright");
        description_ = SelectNodeText(*document, "Site", "Description");
        id_ = packed;
        dataTypes_ = types;
        topicality_ = topicality;
        logSwitch_ = debug == "1" ? 1 : 0;
        channels_ = std::move(channels);
        site_ = std::move(document);
        return true;
    } catch (const std::exception&) {
        Unload();
        return false;
    }
}

// StartProgramsRun comes first and can end the run with its own result. Only then are the document
// and the library function looked for, each absence being logged and reported as missing.
std::int32_t CKdScriptExpert::LoadPrograms(const ProgramsJob& job, LoadedFileList& results)
{
    ExpertRunLog log(logSwitch_ != 0, job.logFolder, module_);
    if (const std::int32_t stop = StartProgramsRun(job, log); stop != KD_RESULT_SUCCESS)
        return stop;
    // The local copy keeps the document alive for the whole run, even if Unload resets the member
    // meanwhile; the raw pointer passed on below depends on it.
    const std::shared_ptr<const kd::XmlDocument> site = site_;
    if (!site) {
        log.Line(Text("Ошибка: Отсутствует модуль загрузки."));
        return KD_RESULT_MISSING;
    }
    const auto loadPrograms = job.recognitionModule != nullptr
                                  ? job.recognitionModule->Find<LoadProgramsFunction>("LoadPrograms")
                                  : nullptr;
    if (loadPrograms == nullptr) {
        log.Line(Text("Ошибка: Отсутствует функция загрузки."));
        return KD_RESULT_MISSING;
    }
    return RunPrograms(loadPrograms, job, log, site->Raw(), results);
}

std::int32_t CKdScriptExpert::RecogniseFile(const kd::ModuleLibrary* recognitionModule,
                                            const std::string& pageText,
                                            const std::string& outputPath,
                                            const std::string& logFolder,
                                            const std::vector<std::uint16_t>& channelIds,
                                            const KdLoaderHost* host, volatile const std::int32_t* cancel)
{
    ExpertRunLog log(logSwitch_ != 0, logFolder, module_);
    // The path for additions is filled in only while logging is on; otherwise the library receives
    // an empty string, not null.
    const std::string additions =
        logSwitch_ != 0 ? kd::Cp1251ToUtf8(ExpertRunLog::ModulePath(logFolder, module_, ".add"))
                        : std::string();
    log.Start(Text("Начинаем распознавать файл."));
    const std::shared_ptr<const kd::XmlDocument> site = site_;
    if (!site) {
        log.Line(Text("Ошибка: Отсутствует модуль распознавания."));
        return KD_RESULT_MISSING;
    }
    const auto loadFromBuffer =
        recognitionModule != nullptr
            ? recognitionModule->Find<LoadFromBufferFunction>("LoadFromBuffer")
            : nullptr;
    if (loadFromBuffer == nullptr) {
        log.Line(Text("Ошибка: Отсутствует функция распознавания."));
        return KD_RESULT_MISSING;
    }
    // An empty channel list stands for the channels named in the site description.
    const std::vector<std::uint16_t>& channels = channelIds.empty() ? channels_ : channelIds;
    const std::string output = kd::Cp1251ToUtf8(outputPath);
    // The request holds bare pointers into the page text, the local strings, the channel list and
    // the document, so these must outlive the call. The braces zero any field not set here.
    BufferRequest request{};
    request.text = pageText.c_str();
    request.outputPath = output.c_str();
    request.additionsPath = additions.c_str();
    request.log = log.File();
    request.channels = KdWordArray{channels.data(), static_cast<std::int32_t>(channels.size())};
    request.site = site->Raw();
    request.host = host;
    request.cancel = cancel;
    std::int32_t result = KD_RESULT_ERROR;
    try {
        result = loadFromBuffer(&request);
    } catch (...) {
        result = KD_RESULT_ERROR;
    }
    log.Exit(result);
    return result;
}

// Returns an empty string when no description is loaded, when the attribute is absent and when the
// query throws.
std::string CKdScriptExpert::GetTimeZone() const
{
    if (!site_)
        return {};
    try {
        return site_->SelectSingle("//Site/Parser").Attribute("TimeZone").value_or(std::string());
    } catch (const std::exception&) {
        return {};
    }
}

// The folder is joined to the names without a separator, so it must end with one. A staged
// "abc.new" is installed as "abc.kds", with "abc.old" as the backup path.
bool CKdScriptExpert::InstallModule(const std::string& stagedName, const std::string& folder,
                                    bool takeName)
{
    if (!kd::IsPlainFileName(stagedName))
        return false;
    const std::string base = stagedName.substr(0, stagedName.rfind('.'));
    const std::string target = folder + base + ".kds";
    const std::filesystem::path newPath = FilePath(folder + stagedName);
    const std::filesystem::path targetPath = FilePath(target);
    const std::filesystem::path backupPath = FilePath(folder + base + ".old");

    // LastWriteTime gives 0 when there is no installed file yet.
    const std::time_t replacedTime = LastWriteTime(targetPath);
    // The time is read before the exchange, since afterwards the target path holds another file.
    // LoadModule is handed over as a callback and runs on the target path, so success leaves this
    // object loaded from the new file.
    Unload();
    if (ReplaceModuleFile(newPath, targetPath, backupPath, [&] { return LoadModule(target); })) {
        moduleTime_ = replacedTime;
        if (takeName)
            module_ = stagedName;
        return true;
    }
    // The expert was unloaded above, so it is loaded again from whatever now stands at the target
    // path. The outcome of that load does not change the result: the installation has failed.
    LoadModule(target);
    return false;
}
