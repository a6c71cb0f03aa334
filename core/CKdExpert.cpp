/*
 * Provides what experts share and the answers of one that has no module behind it. Derived classes
 * override the getters and jobs, and build a programme run from two parts kept here:
 * StartProgramsRun decides whether to go on, then RunPrograms calls the module function and
 * collects its files. The auto-load switches come from the connection policy, steer that decision,
 * and are passed to the module and shown in the XML.
 */
#include "core/CKdExpert.h"

#include <algorithm>
#include <utility>

#include "core/ExpertChannelDirectory.h"
#include "core/ExpertRunLog.h"
#include "core/TvDate.h"
#include "core/XmlText.h"
#include "platform/archive/Archive.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

KD_IMPLEMENT_SERIAL(CKdExpert, "CKdExpert", 1)

namespace {

// Bit 2 of a triple: on for connection type 3 only; bit 1: types 2 and 3;
// else bit 0 decides.
bool TripleSwitch(unsigned triple, int connectionType)
{
    // The highest set bit decides alone: a triple of 5 is on for type 3 only, although bit 0 is
    // set too.
    if ((triple & 4) != 0)
        return connectionType == 3;
    if ((triple & 2) != 0)
        return connectionType == 2 || connectionType == 3;
    return (triple & 1) != 0;
}

std::string VersionText(std::time_t moduleTime)
{
    // A time of 0 stands for no known module time and gives an empty text. Other times are written
    // in UTC, so the result does not depend on the local zone: 86400 gives "1970-01-02 00:00:00".
    if (moduleTime == 0)
        return {};
    std::tm utc{};
    gmtime_r(&moduleTime, &utc);
    return kd::Format("%02ld-%02ld-%02ld %02ld:%02ld:%02ld", static_cast<long>(utc.tm_year + 1900),
                      static_cast<long>(utc.tm_mon + 1), static_cast<long>(utc.tm_mday),
                      static_cast<long>(utc.tm_hour), static_cast<long>(utc.tm_min),
                      static_cast<long>(utc.tm_sec));
}

std::string OnlineText(std::uint16_t types)
{
    // Without either flag the text is the offline one.
    const bool online = (types & KD_DATA_ONLINE) != 0;
    if (online && (types & KD_DATA_OFFLINE) != 0)
        return kd::Utf8ToCp1251("Онлайн и оффлайн");
    return kd::Utf8ToCp1251(online ? "Онлайн" : "Оффлайн");
}

std::string TopicalityText(std::uint8_t topicality)
{
    static const char* const texts[] = {"На сегодня", "На текущую неделю",
                                        "На текущую и следующую неделю", "На следующие недели",
                                        "На текущий месяц"};
    // Values past the table, 5 and up, give an empty text.
    return topicality < std::size(texts) ? kd::Utf8ToCp1251(texts[topicality]) : std::string();
}

std::string DataTypeText(std::uint16_t types)
{
    // Announces count only beside programmes. Without the programmes flag the answer is the
    // announces text, whatever else is set.
    if ((types & KD_DATA_PROGRAMS) != 0)
        return kd::Utf8ToCp1251((types & KD_DATA_ANNOUNCES) != 0 ? "Программа и анонсы" : "Программа");
    return kd::Utf8ToCp1251("Анонсы");
}

// No statistics, or statistics without one byte per day and channel: the
// module would read past them.
bool HasStatusMatrix(const ProgramsJob& job)
{
    // The sign is tested before the cast, which would turn a negative count into a huge one. 3
    // channels over 7 days need exactly 21 bytes.
    return job.statusMatrix != nullptr && job.dayCount >= 0 &&
           job.statusMatrix->size() == job.channels.size() * static_cast<std::size_t>(job.dayCount);
}

bool EverythingPresent(const std::vector<std::uint8_t>& matrix)
{
    // A cell is complete when both low bits are set. An empty matrix also counts as complete,
    // since all_of holds for no elements.
    return std::all_of(matrix.begin(), matrix.end(),
                       [](std::uint8_t status) { return (status & 3) == 3; });
}

} // namespace

CKdExpert::CKdExpert() = default;

CKdExpert::CKdExpert(std::string module, std::string comment, std::uint16_t rating,
                     std::int32_t reliable, std::int32_t common, std::uint16_t connectionPolicy)
    : module_(std::move(module)),
      comment_(std::move(comment)),
      reliable_(reliable),
      common_(common),
      rating_(rating),
      connectionPolicy_(connectionPolicy)
{
}

CKdExpert::~CKdExpert() = default;

void CKdExpert::Serialize(kd::Archive& archive)
{
    // The order of fields is the stored format and must agree in both branches. The module time is
    // stored as 32 bits, so loading goes through a local of that width before widening to time_t.
    // Run state such as lastRun_ and autoLoad_ is not archived.
    if (archive.IsStoring()) {
        archive << std::string_view(module_) << std::string_view(comment_) << rating_ << reliable_
                << common_ << connectionPolicy_ << static_cast<std::int32_t>(moduleTime_);
    } else {
        std::int32_t moduleTime = 0;
        archive >> module_ >> comment_ >> rating_ >> reliable_ >> common_ >> connectionPolicy_ >>
            moduleTime;
        moduleTime_ = moduleTime;
    }
}

// With all bits set, this id appears as -1 in GetDescriptionXml, which prints it as a signed
// number.
std::uint32_t CKdExpert::GetId() const { return 0xFFFFFFFFu; }
std::uint16_t CKdExpert::GetDataTypes() const { return 0; }
std::uint8_t CKdExpert::GetTopicality() const { return 0; }
std::string CKdExpert::GetTitle() const { return {}; }
std::string CKdExpert::GetUrl() const { return {}; }
std::string CKdExpert::GetCopyright() const { return {}; }
std::string CKdExpert::GetDescription() const { return {}; }

std::string CKdExpert::GetIdText() const
{
    std::string text;
    // Takes the low byte first and inserts at the front, so the highest byte ends up leftmost. A
    // zero byte below the highest non-zero one becomes a blank, and an id of 0 gives an empty
    // text.
    for (std::uint32_t id = GetId(); id != 0; id >>= 8) {
        const char c = static_cast<char>(id & 0xFF);
        text.insert(text.begin(), c != 0 ? c : ' ');
    }
    return text;
}

bool CKdExpert::ServesChannel(std::uint16_t channelId) const
{
    return std::find(channels_.begin(), channels_.end(), channelId) != channels_.end();
}

// Letter case is ignored. With whole unset, only the parts before the first dot are compared, so
// "Abc.dll" and "abc.new" name the same module.
bool CKdExpert::IsModule(std::string_view name, bool whole) const
{
    std::string mine = kd::ToLower(module_);
    std::string other = kd::ToLower(name);
    if (!whole) {
        const auto cut = [](std::string& text) {
            const std::size_t dot = text.find('.');
            text.resize(dot == std::string::npos ? 0 : dot);
        };
        cut(mine);
        cut(other);
    }
    return mine == other;
}

// The comparison is strict: a module exactly as old as the given time is not outdated. Only
// moduleTime_ counts here, not the server's time.
bool CKdExpert::IsOutdated(std::time_t time) const { return time > moduleTime_; }

// A notBefore_ of 0 means no limit; otherwise the rest ends at that very second.
bool CKdExpert::IsResting() const { return notBefore_ != 0 && notBefore_ > CurrentTime(); }

// The base has no module, so this and the three methods below simply refuse; an expert that can do
// the work overrides them.
bool CKdExpert::InstallModule(const std::string&, const std::string&, bool) { return false; }

bool CKdExpert::LoadModule(const std::string&) { return false; }

std::int32_t CKdExpert::LoadPrograms(const ProgramsJob&, LoadedFileList&) { return KD_RESULT_ERROR; }

std::int32_t CKdExpert::LoadReviews(const ReviewsJob&, ReviewPageList&) { return KD_RESULT_ERROR; }

std::time_t CKdExpert::GetModuleTime() const { return std::max(moduleTime_, serverModuleTime_); }

std::string CKdExpert::GetSettingsXml() const
{
    return kd::Format("<Expert ID=\"%s\" AutoLoad=\"%ld\">%s</Expert>",
                      EscapeXmlAttribute(GetIdText()).c_str(), static_cast<long>(autoLoad_),
                      EscapeXmlText(GetTitle()).c_str());
}

// The policy packs three triples of bits, the lowest for bit 0 of the result. Policy 0x111 holds
// the triples 1, 2 and 4: connection type 1 gives 1, type 2 gives 3 and type 3 gives 7.
std::uint16_t CKdExpert::AutoLoadByPolicy(int connectionType) const
{
    const unsigned policy = connectionPolicy_;
    std::uint16_t autoLoad = 0;
    for (int kind = 0; kind < 3; ++kind) {
        if (TripleSwitch((policy >> (3 * kind)) & 7, connectionType))
            autoLoad |= static_cast<std::uint16_t>(1 << kind);
    }
    return autoLoad;
}

void CKdExpert::ApplyConnectionType(int connectionType)
{
    autoLoad_ = AutoLoadByPolicy(connectionType);
    settingsSeen_ = 1;
}

std::string CKdExpert::GetDescriptionXml(const ExpertChannelDirectory& kernel, bool full) const
{
    const std::uint16_t types = GetDataTypes();
    // A switch shows as 1 only when it is on and the module also delivers that kind of data, so a
    // leftover bit for an undelivered kind reads as 0.
    const auto switchOf = [&](unsigned bit, unsigned type) -> long {
        return (autoLoad_ & bit) != 0 && (types & type) != 0 ? 1 : 0;
    };
    std::string xml = kd::Format(
        "<Expert Id=\"%ld\" Module=\"%s\" Rating=\"%ld\" Reliable=\"%ld\" Common=\"%ld\" "
        "AutoLoadPrograms=\"%ld\" AutoLoadAnnounces=\"%ld\" AutoLoadReviews=\"%ld\" "
        "Version=\"%s\">\n  <Title>%s</Title>\n  <Url>%s</Url>\n",
        static_cast<long>(static_cast<std::int32_t>(GetId())), EscapeXmlAttribute(module_).c_str(), static_cast<long>(rating_),
        reliable_ != 0 ? 1L : 0L, common_ != 0 ? 1L : 0L, switchOf(1, KD_DATA_PROGRAMS),
        switchOf(2, KD_DATA_ANNOUNCES), switchOf(4, KD_DATA_REVIEWS),
        EscapeXmlAttribute(VersionText(moduleTime_)).c_str(), EscapeXmlText(GetTitle()).c_str(),
        EscapeXmlText(GetUrl()).c_str());
    if (full) {
        xml += kd::Format("  <Copyright>%s</Copyright>\n  <Description>%s</Description>\n",
                          EscapeXmlText(GetCopyright()).c_str(),
                          EscapeXmlText(GetDescription()).c_str());
        // The online, topicality and data type elements belong to this block too, so an expert
        // without channels gets none of them.
        if (!channels_.empty()) {
            struct Shown {
                std::uint16_t id;
                ExpertChannelDirectory::ShownChannel channel;
            };
            std::vector<Shown> shown;
            // Ids the directory does not find are left out, so the Zones element may end up empty.
            for (const std::uint16_t id : channels_) {
                Shown item{id, {}};
                if (kernel.FindShownChannel(id, item.channel))
                    shown.push_back(std::move(item));
            }
            // The loop below compares neighbours only, so channels of one zone must stand together
            // or the zone would be opened twice. The stable sort keeps channels that compare equal
            // in the order of channels_.
            std::stable_sort(shown.begin(), shown.end(), [&](const Shown& a, const Shown& b) {
                return kernel.CompareChannelsByZone(a.channel, b.channel) < 0;
            });
            std::string zones = "  <Zones>\n";
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const auto& channel = shown[i].channel;
                // A zone opens where the id differs from the previous channel's and closes where
                // it differs from the next. Zones 1, 1, 2 open at items 0 and 2 and close at items
                // 1 and 2.
                if (i == 0 || shown[i - 1].channel.zoneId != channel.zoneId)
                    zones += kd::Format("    <Zone Id=\"%ld\" Title=\"%s\">\n",
                                        static_cast<long>(channel.zoneId),
                                        EscapeXmlAttribute(channel.zoneTitle).c_str());
                zones += kd::Format("       <Channel Id=\"%ld\">%s</Channel>\n",
                                    static_cast<long>(shown[i].id),
                                    EscapeXmlText(channel.channelTitle).c_str());
                if (i + 1 == shown.size() || shown[i + 1].channel.zoneId != channel.zoneId)
                    zones += "    </Zone>\n";
            }
            zones += "  </Zones>";
            xml += kd::Format("  <Online>%s</Online>\n  <Topicality>%s</Topicality>\n"
                              "  <DataType>%s</DataType>\n%s\n",
                              OnlineText(types).c_str(), TopicalityText(GetTopicality()).c_str(),
                              DataTypeText(types).c_str(), zones.c_str());
        }
        xml += kd::Format("  <Comment>%s</Comment>\n", EscapeXmlText(comment_).c_str());
    }
    xml += "</Expert>";
    return xml;
}

// Must return KD_RESULT_SUCCESS before RunPrograms is called, which reads the status matrix
// without checking it.
std::int32_t CKdExpert::StartProgramsRun(const ProgramsJob& job, ExpertRunLog& log) const
{
    log.Start(kd::Utf8ToCp1251("Начинаем загружать телепрограммы и анонсы."));
    if (!HasStatusMatrix(job)) {
        log.Line(kd::Utf8ToCp1251("Ошибка: Отсутствует статистика заполнения базы."));
        return KD_RESULT_MISSING;
    }
    // A complete matrix stops the run only when the programme and announce switches are both off;
    // with either on, the module is still asked. The review switch, bit 2, has no say.
    if (EverythingPresent(*job.statusMatrix) && (autoLoad_ & 3) == 0) {
        log.Line(kd::Utf8ToCp1251("Состояние: Загрузка не нужна."));
        return KD_RESULT_POSTPONED;
    }
    return KD_RESULT_SUCCESS;
}

std::int32_t CKdExpert::RunPrograms(LoadProgramsFunction loadPrograms, const ProgramsJob& job,
                                    ExpertRunLog& log, struct _xmlDoc* site, LoadedFileList& results)
{
    // The converted folders live in locals because the request stores only pointers to their text
    // for the length of the call.
    const std::string cacheFolder = kd::Cp1251ToUtf8(job.cacheFolder);
    const std::string incomingFolder = kd::Cp1251ToUtf8(job.incomingFolder);
    ProgramsRequest request{};
    request.host = job.host;
    request.session = job.session;
    request.proxyUser = job.proxyUser.c_str();
    request.proxyPassword = job.proxyPassword.c_str();
    request.channelCount = static_cast<std::int32_t>(job.channels.size());
    request.channels = job.channels.data();
    // The request carries times as 32-bit numbers, hence the narrowing here and for lastDataTime.
    request.firstDay = static_cast<std::int32_t>(job.firstDay);
    request.dayCount = job.dayCount;
    request.statusMatrix = job.statusMatrix->data();
    request.autoLoad = autoLoad_;
    request.cancel = job.cancel;
    request.log = log.File();
    request.lastDataTime = static_cast<std::int32_t>(lastDataTime_);
    request.cacheFolder = cacheFolder.c_str();
    request.incomingFolder = incomingFolder.c_str();
    request.site = site;
    std::int32_t result = KD_RESULT_ERROR;
    try {
        result = loadPrograms(&request);
        // Reached only when the module returns, whatever its code; a derived class can measure its
        // resting time from it.
        lastRun_ = CurrentTime();
    } catch (...) {
        result = KD_RESULT_ERROR;
    }
    // Takes over the list even after an error or exception, so files linked in before the failure
    // still reach the caller.
    results.Reset(request.results);
    const std::uint32_t id = GetId();
    // Marks the nodes with this expert's id, so the source of a file stays known once it is in the
    // list.
    for (LoadedFileNode* node = results.Head(); node != nullptr; node = node->next)
        node->expertId = id;
    log.Exit(result);
    return result;
}
