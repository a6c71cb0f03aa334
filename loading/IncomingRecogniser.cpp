/*
 * Tries one incoming file against a chain of readers, module functions and experts until one of
 * them takes it. RecogniseFile drives the chain and passes data between steps through temporary
 * files in the cache folder: a module step releases its listing through the out path, and
 * ReadSolid takes that file over. Cancellation is polled between steps and ends the chain early.
 * Success goes through Consume, whose key list tells the caller which files are gone, while a
 * failure may leave copies with evidence_.
 */
#include "loading/IncomingRecogniser.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>


#include "core/CKdBase.h"
#include "core/CKdBinaryExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CKdScriptExpert.h"
#include "core/ExpertRunLog.h"
#include "core/LogFile.h"
#include "loading/BlockListingReader.h"
#include "loading/CKdFileInfo.h"
#include "loading/FileHead.h"
#include "loading/HeldModuleReport.h"
#include "loading/IncomingPaths.h"
#include "loading/IncomingText.h"
#include "loading/ListingChannels.h"
#include "loading/SolidListingReader.h"
#include "loading/TemporaryFile.h"
#include "platform/module/ModuleLibrary.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlFileReader.h"

namespace fs = std::filesystem;

namespace {

// Bit of GetAutoLoad that admits an expert in RecogniseByExperts even when GetNeedsRun is 0: a
// value of 0x60 passes, 0x20 does not.
constexpr std::uint16_t kAutoLoadOffline = 0x40;
// Bytes read for the XML guess. The first "<" has to lie within them: a three-byte mark followed
// by 61 blanks uses up all 64, and the file is not taken for XML.
constexpr std::size_t kXmlHead = 64;

// The literals are UTF-8, while the log lines are put together in Windows-1251.
std::string T(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

void Remove(const fs::path& file)
{
    // A file that is already gone or cannot be deleted is no failure for the callers.
    std::error_code ignored;
    if (!file.empty())
        fs::remove(file, ignored);
}

// Whether the file begins like an XML document (after a byte-order mark and
// blanks); nothing else is worth reading whole for the XML step.
bool LooksLikeXml(const fs::path& file, bool& declared)
{
    std::string head;
    if (!ReadFileHead(file, kXmlHead, head))
        return false;
    std::string_view text = head;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    else if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF")
        return declared = true; // UTF-16: only XML comes that way
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                             text.front() == '\n'))
        text.remove_prefix(1);
    // Only this declaration, or UTF-16 above, makes a later parse error worth a log line. A file
    // that merely starts with "<", such as an HTML page, is tried too but dropped without one.
    declared = text.substr(0, 5) == "<?xml";
    return !text.empty() && text.front() == '<';
}


// The text as the expert recognisers read it: every line end a line feed.
bool ReadFolded(const fs::path& file, std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The pair goes first: if lone carriage returns were replaced before it, one CR LF would
    // become two line ends and add an empty line.
    kd::Replace(text, "\r\n", "\n");
    kd::Replace(text, '\r', '\n');
    kd::Replace(text, '\v', '\n');
    kd::Replace(text, '\x1A', '\n');
    return true;
}

} // namespace

// evidence_ is built from the member folders_, because the parameter has been moved from by then;
// folders_ must therefore stay declared before evidence_.
IncomingRecogniser::IncomingRecogniser(ListingContext& context, IncomingFolders folders, const LoadedRecords& loaded,
                                       std::shared_ptr<const kd::ModuleLibrary> module, const KdLoaderHost* host)
    : context_(context), folders_(std::move(folders)), loaded_(loaded), module_(std::move(module)), host_(host),
      evidence_(folders_.sites)
{
}

fs::path IncomingRecogniser::TempFile(const char* prefix) const
{
    // Released at once, so that the file outlives this holder. Each caller wraps the path in a
    // TemporaryFile of its own and tests it for being empty.
    return TemporaryFile::Make(folders_.cache, prefix).Release();
}

std::string IncomingRecogniser::ExpertFolder(const CKdExpert& expert) const
{
    const fs::path& folder = dynamic_cast<const CKdScriptExpert*>(&expert) != nullptr ? folders_.sites : folders_.libs;
    // Joining an empty name adds the closing separator, so "sites" becomes "sites/".
    return IncomingPathText(folder / "");
}

// Opens the log of the record's expert. Without a record, a known expert or its log switch the
// result is an empty log: callers still write lines to it untested, and give the modules
// context_.log instead.
ExpertRunLog IncomingRecogniser::OpenLog(const CKdLoaded* loaded) const
{
    if (loaded == nullptr)
        return {};
    const std::shared_ptr<CKdExpert> expert = context_.kernel.FindExpert(static_cast<long>(loaded->GetExpertId()), true);
    if (!expert || expert->GetLogSwitch() == 0)
        return {};
    return ExpertRunLog(true, ExpertFolder(*expert), kd::ToLower(expert->GetModuleName()));
}

// Goes through the locales of the base in their order. Either of the two flags is enough, but the
// channel must also be available. Without a record the expert's limit is not applied, so the list
// may be longer.
std::vector<std::uint16_t> IncomingRecogniser::BaseChannels(const CKdLoaded* loaded) const
{
    const ListingChannels channels(context_.base, context_.kernel);
    std::vector<std::uint16_t> ids;
    for (const auto& locale : context_.base.Locales()) {
        if ((locale->GetFlags() & (CKdLocale::kSubscribed | CKdLocale::kChildSubscribed)) == 0 ||
            !channels.IsAvailable(locale->GetChannel()))
            continue;
        if (loaded != nullptr && !ListingChannels::MinutesFor(*locale, loaded->GetExpertId()))
            continue;
        ids.push_back(locale->GetChannel());
    }
    return ids;
}

// Empty both when there is no record and when the kernel does not know its expert, so callers
// cannot tell the two apart.
std::vector<std::uint16_t> IncomingRecogniser::ExpertChannels(const CKdLoaded* loaded) const
{
    if (loaded == nullptr)
        return {};
    const std::shared_ptr<CKdExpert> expert = context_.kernel.FindExpert(static_cast<long>(loaded->GetExpertId()), true);
    return expert ? expert->GetChannels() : std::vector<std::uint16_t>();
}

// Lets the module stream the document and checks its form around that call. KD_RESULT_ERROR is
// also the answer for a file that is not XML, is malformed, is HTML or finds no module function,
// and RecogniseFile then goes on with the text steps; other failing codes make it skip them.
std::int32_t IncomingRecogniser::RecogniseXml(const fs::path& path, const CKdLoaded* loaded, fs::path& out)
{
    out.clear();
    bool declared = false;
    if (!LooksLikeXml(path, declared))
        return KD_RESULT_ERROR;
    // Read as a stream and parsed once, as the module reads it: listings of
    // many channels are too large to hold as a tree.
    kd::XmlFileReader document;
    // A file that says it is XML and is not well formed is refused whole;
    // the reason goes to the log.
    const auto refused = [&] {
        if (declared) {
            ExpertRunLog log = OpenLog(loaded);
            WriteLogLine(log.File() != nullptr ? log.File() : context_.log,
                         T("Ошибка: XML-файл не разобран: ") + document.Error());
        }
        return KD_RESULT_ERROR;
    };
    if (!document.Open(path))
        return refused();
    // Both outcomes are KD_RESULT_ERROR. The rest is still read to its end, because a malformed
    // file that declared itself XML gets a log line and a well-formed page does not.
    if (kd::EqualsNoCase(document.DocumentType(), "html"))
        return document.Finish() ? KD_RESULT_ERROR : refused();
    TemporaryFile output(TempFile("prg"));
    if (output.Empty())
        return document.Finish() ? KD_RESULT_ERROR : refused();

    // The expert's own channels come first here, and those of the base only stand in for an empty
    // list; RecogniseBinary asks in the opposite order.
    std::vector<std::uint16_t> ids = ExpertChannels(loaded);
    ExpertRunLog log = OpenLog(loaded);
    if (ids.empty())
        ids = BaseChannels(loaded);
    const auto loadFromXml = module_ ? module_->Find<LoadFromXmlFunction>("LoadFromXML") : nullptr;
    std::int32_t result = KD_RESULT_ERROR;
    // What the module notes of a file of no logging expert goes to the job's
    // log.
    HeldModuleReport held(log.File() != nullptr ? log.File() : context_.log, host_);
    if (loadFromXml != nullptr) {
        // The request holds bare pointers, so this string and ids have to stay alive and unchanged
        // until the call returns.
        const std::string outputPath = output.Path().string();
        XmlRequest request{};
        request.reader = document.Raw();
        request.outputPath = outputPath.c_str();
        request.unused = "";
        request.log = held.Log();
        request.channels = KdWordArray{ids.data(), static_cast<std::int32_t>(ids.size())};
        request.host = held.Host();
        result = loadFromXml(&request);
    }
    // The module need not have read to the end of the document, so its answer counts only once the
    // remainder has proved well formed.
    if (!document.Finish()) {
        // Let go first, because refused() opens the same expert's log again.
        log = ExpertRunLog();
        return refused();
    }
    log.Start(T("Начинаем распознавать XML-файл."));
    if (loadFromXml == nullptr) {
        log.Line(T("Ошибка: Отсутствует модуль распознавания XML."));
        log.Line(T("Выход: Загрузка завершена из-за нехватки информации."));
        return KD_RESULT_ERROR;
    }
    // Comes after the start line, so that the module's notes stand between the heading and the
    // verdict.
    held.Release();
    LogModuleResult(log, result);
    if (result == KD_RESULT_SUCCESS)
        out = output.Release();
    return result;
}

// A plain error and "not recognised" share one closing line; any other failing code is passed to
// Exit, so that the number is not lost.
void IncomingRecogniser::LogModuleResult(ExpertRunLog& log, std::int32_t result)
{
    if (result == KD_RESULT_SUCCESS) {
        log.Line(T("Импорт данных завершён."));
        log.Line(T("Выход: Загрузка завершена успешно."));
    } else {
        log.Line(T("Файл не был распознан!"));
        if (result == KD_RESULT_ERROR || result == KD_RESULT_NOT_RECOGNISED)
            log.Line(T("Выход: Загрузка прервана из-за невозможности распознать данные."));
        else
            log.Exit(result);
    }
}

// Works like RecogniseXml, but the module is given the path instead of an open reader, and the log
// directly instead of a held report.
std::int32_t IncomingRecogniser::RecogniseBinary(const fs::path& path, const CKdLoaded* loaded, fs::path& out)
{
    out.clear();
    TemporaryFile output(TempFile("prg"));
    if (output.Empty())
        return KD_RESULT_ERROR;
    std::vector<std::uint16_t> ids = BaseChannels(loaded);
    if (ids.empty())
        ids = ExpertChannels(loaded);
    ExpertRunLog log = OpenLog(loaded);
    log.Start(T("Начинаем распознавать бинарный файл."));
    const auto loadFromBinary = module_ ? module_->Find<LoadFromBinaryFunction>("LoadFromBinary") : nullptr;
    if (loadFromBinary == nullptr) {
        log.Line(T("Ошибка: Отсутствует модуль распознавания бинарного файла."));
        log.Line(T("Выход: Загрузка завершена из-за нехватки информации."));
        return KD_RESULT_ERROR;
    }
    const std::string inputPath = path.string();
    const std::string outputPath = output.Path().string();
    BinaryRequest request{};
    request.inputPath = inputPath.c_str();
    request.outputPath = outputPath.c_str();
    request.log = log.File() != nullptr ? log.File() : context_.log;
    request.channels = KdWordArray{ids.data(), static_cast<std::int32_t>(ids.size())};
    request.host = host_;
    std::int32_t result = loadFromBinary(&request);
    // Folded before logging, so that the caller sees one code for a file the module did not know.
    if (result == KD_RESULT_NOT_RECOGNISED)
        result = KD_RESULT_ERROR;
    LogModuleResult(log, result);
    if (result == KD_RESULT_SUCCESS)
        out = output.Release();
    return result;
}

// Success takes two steps: the expert has to write its listing, and the block reader has to accept
// it. A refused listing turns into KD_RESULT_ERROR, and a cancellation during the run overrides
// whatever the expert answered.
std::int32_t IncomingRecogniser::RecogniseByExpert(const std::shared_ptr<CKdExpert>& expert, const fs::path& path,
                                                   const fs::path& converted, const std::string& text,
                                                   CKdLoaded* loaded, int& complete)
{
    // Tells currentExpert of the expert on entry and of null on leaving. As the second call sits
    // in the destructor, it comes on each return below and on an exception too, so the listener
    // does not keep an expert that has finished. tell is a reference to the member, which must not
    // be replaced meanwhile.
    struct CurrentExpert {
        const std::function<void(std::shared_ptr<const CKdExpert>)>& tell;
        CurrentExpert(const std::function<void(std::shared_ptr<const CKdExpert>)>& function,
                      std::shared_ptr<const CKdExpert> expert)
            : tell(function)
        {
            if (tell)
                tell(std::move(expert));
        }
        ~CurrentExpert()
        {
            if (tell)
                tell(nullptr);
        }
    } current(currentExpert, expert);

    const TemporaryFile output(TempFile("dat"));
    if (output.Empty())
        return KD_RESULT_ERROR;
    const std::string module = kd::ToLower(expert->GetModuleName());
    // Cuts a four-character ending: "abc.dll" has 7 characters and keeps 3, "abc". A name shorter
    // than four gives an empty string.
    const std::string moduleBase = module.substr(0, module.size() >= 4 ? module.size() - 4 : 0);
    std::vector<std::uint16_t> ids;
    // Only the even places of the record's list are passed on: {12, 1, 15, 1} gives {12, 15}.
    if (loaded != nullptr)
        for (std::size_t i = 0; i < loaded->GetChannels().size(); i += 2)
            ids.push_back(loaded->GetChannels()[i]);
    const std::string outputText = IncomingPathText(output.Path());
    std::int32_t result = KD_RESULT_ERROR;
    // A script expert gets the folded text and the module; a binary one gets file names, both of
    // the original and of the converted file. An expert of neither kind leaves the error set
    // above.
    if (auto* script = dynamic_cast<CKdScriptExpert*>(expert.get()))
        result = script->RecogniseFile(module_.get(), text, outputText, ExpertFolder(*expert), ids, host_,
                                       context_.moduleCancel);
    else if (auto* binary = dynamic_cast<CKdBinaryExpert*>(expert.get()))
        result = binary->RecogniseFile(IncomingPathText(path), IncomingPathText(converted), outputText,
                                       IncomingPathText(folders_.cache / kd::Cp1251ToUtf8(moduleBase) / ""),
                                       ExpertFolder(*expert));
    // Asked before the result is looked at, so that the output of an interrupted run is not read
    // even if the expert reports success.
    if (context_.IsCancelled())
        return KD_RESULT_CANCELLED;
    if (result == KD_RESULT_SUCCESS) {
        // Set anew for each listing, so that what an earlier expert's listing left in the flag
        // does not carry over.
        complete = 1;
        BlockListingReader reader(context_);
        // Without a record the listing is read under the id of the expert that has just run.
        const std::uint32_t expertId = loaded != nullptr ? loaded->GetExpertId() : expert->GetId();
        if (!reader.Read(output.Path(), loaded, expertId, complete))
            result = context_.IsCancelled() ? KD_RESULT_CANCELLED : KD_RESULT_ERROR;
    }
    return result;
}

// Takes over the listing a module step released, so that the file does not outlast the reading,
// whether or not the reader accepts it.
bool IncomingRecogniser::ReadSolid(const fs::path& solid, CKdLoaded* loaded)
{
    const TemporaryFile remove(solid);
    SolidListingReader reader(context_);
    return reader.Read(solid, loaded);
}

// The key is noted even if the deletion fails. It has to go to the end of the list, where the
// scanner looks to see whether the file was consumed.
void IncomingRecogniser::Consume(const CKdFileInfo& file, std::vector<std::string>& deletedKeys) const
{
    Remove(file.GetPath());
    deletedKeys.push_back(file.GetKey());
}

int IncomingRecogniser::RecogniseFile(CKdFileInfo& file, std::vector<std::string>& deletedKeys)
{
    const fs::path& path = file.GetPath();
    CKdLoaded* loaded = FindLoadedRecord(loaded_, file.GetKey());
    // 0 stands for no expert, whether the record is missing or names none; downloader then stays
    // null.
    const std::uint32_t expertId = loaded != nullptr ? loaded->GetExpertId() : 0;
    const std::shared_ptr<CKdExpert> downloader =
        expertId != 0 ? context_.kernel.FindExpert(static_cast<long>(expertId), true) : nullptr;

    // Only a listing the module wrote and the reader took counts; any other
    // answer leaves the file as it is.
    fs::path solid;
    const std::int32_t xml = RecogniseXml(path, loaded, solid);
    // Set when the XML step answered with a code of its own or its listing was refused by
    // ReadSolid. The text, expert and binary steps are then skipped, and only the keeping of
    // evidence is left.
    bool failed = false;
    if (xml == KD_RESULT_SUCCESS) {
        if (ReadSolid(solid, loaded)) {
            Consume(file, deletedKeys);
            return 1;
        }
        failed = true;
    } else if (xml != KD_RESULT_ERROR) {
        failed = true;
    }

    int result = 0;
    // After a failure no temporary files are made; both holders stay empty, and Keep gets an empty
    // converted path.
    const TemporaryFile prepared(failed ? fs::path() : TempFile("dat"));
    const TemporaryFile converted(failed ? fs::path() : TempFile("dat"));
    if (!failed) {
        // The text steps build on one another: the page goes into prepared, its code page is
        // detected there, and the recoded text goes into converted, which the block reader and the
        // experts share. A step that fails leaves nothing for the next one.
        if (prepared.Empty() || converted.Empty() || !PrepareText(path, prepared.Path()) || context_.IsCancelled())
            return 0;
        const IncomingCodePage page = DetectCodePage(prepared.Path());
        if (page == IncomingCodePage::Unrecognised || !ConvertCodePage(prepared.Path(), converted.Path(), page) ||
            context_.IsCancelled())
            return 0;
        int complete = 1;
        BlockListingReader blocks(context_);
        if (blocks.Read(converted.Path(), loaded, expertId, complete)) {
            Consume(file, deletedKeys);
            return 1;
        }
        if (context_.IsCancelled())
            return 0;
        // Folded only now, because the block reader works from the file and just the experts need
        // the text in memory.
        std::string text;
        if (!ReadFolded(converted.Path(), text))
            return 0;
        result = RecogniseByExperts(file, downloader, converted.Path(), text, loaded, deletedKeys);
        // A cancelled run must not go on to the binary step or keep evidence, but parts an expert
        // has already taken still count in the result.
        if (context_.IsCancelled())
            return result;
        if (result == 0) {
            // The module gets the original file, since the text steps have altered the contents of
            // the converted one.
            const std::int32_t binary = RecogniseBinary(path, loaded, solid);
            if (binary == KD_RESULT_SUCCESS && ReadSolid(solid, loaded)) {
                Consume(file, deletedKeys);
                return 1;
            }
        }
    }
    if (result == 0) {
        // The record's own expert decides alone; for a file without one, a single expert with its
        // log switched on is enough.
        const bool logged = downloader ? downloader->GetLogSwitch() != 0 : AnyExpertLogs();
        if (logged) {
            ExpertRunLog log = OpenLog(loaded);
            evidence_.Keep(path, converted.Path(), downloader ? downloader->GetModuleName() : std::string(),
                           log.File());
        }
    }
    return result;
}

bool IncomingRecogniser::AnyExpertLogs() const
{
    for (const auto& expert : context_.kernel.GetExperts())
        if (expert->GetLogSwitch() != 0)
            return true;
    return false;
}

// A file with a record is offered only to that record's expert, while one without goes round the
// kernel's experts until one takes it whole. The Tried list belongs to the file and lasts from
// pass to pass.
int IncomingRecogniser::RecogniseByExperts(CKdFileInfo& file, const std::shared_ptr<CKdExpert>& downloader,
                                           const fs::path& converted, const std::string& text, CKdLoaded* loaded,
                                           std::vector<std::string>& deletedKeys)
{
    int result = 0;
    int complete = 1;
    if (loaded != nullptr) {
        // An expert the kernel no longer holds recognises nothing.
        if (downloader && (downloader->GetDataTypes() & KD_DATA_OFFLINE) != 0) {
            file.Tried().push_back(downloader->GetModuleName());
            if (RecogniseByExpert(downloader, file.GetPath(), converted, text, loaded, complete) ==
                KD_RESULT_SUCCESS) {
                Consume(file, deletedKeys);
                result = 1;
            }
        }
        return result;
    }
    for (const auto& expert : context_.kernel.GetExperts()) {
        if ((expert->GetDataTypes() & KD_DATA_OFFLINE) == 0 ||
            (expert->GetNeedsRun() == 0 && (expert->GetAutoLoad() & kAutoLoadOffline) == 0))
            continue;
        const std::string module = expert->GetModuleName();
        std::vector<std::string>& tried = file.Tried();
        if (std::find(tried.begin(), tried.end(), module) != tried.end())
            continue;
        // Noted before the run, so that an expert that fails or takes only a part is not given the
        // file again in a later pass.
        tried.push_back(module);
        if (RecogniseByExpert(expert, file.GetPath(), converted, text, loaded, complete) != KD_RESULT_SUCCESS) {
            if (context_.IsCancelled())
                break;
            continue;
        }
        // From here on the file counts as taken even if it stays in place. If one expert leaves
        // complete at 0 and a later one ends with 1, the later one consumes the file; if none
        // does, 1 is returned and the file is kept.
        result = 1;
        // Blocks of channels the base lacks may be another expert's to read.
        if (complete == 1) {
            Consume(file, deletedKeys);
            break;
        }
    }
    return result;
}
