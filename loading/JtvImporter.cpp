/*
 * Turns one index and data pair into a block of programme items for the job's result lists. Import
 * settles the source and its time zone first, then the channel and whether its programme is
 * wanted, and opens the two files after those checks have passed. ReadRecords accepts the pair as
 * a whole or not at all, so a damaged pair adds no items. Each record then has its description
 * split off, its wall-clock time turned into a real moment and its broadcast day tested before it
 * joins the block.
 */
#include "loading/JtvImporter.h"

#include <cstdint>
#include <vector>

#include "core/CKdLocale.h"
#include "core/CKdScriptExpert.h"
#include "core/ExpertRunLog.h"
#include "core/JtvPair.h"
#include "core/LogFile.h"
#include "loading/ChannelRecogniser.h"
#include "loading/FileHead.h"
#include "loading/CKdLoaded.h"
#include "loading/ListingBlock.h"
#include "loading/ListingChannels.h"
#include "loading/ListingResults.h"
#include "loading/ListingSource.h"
#include "loading/ListingTime.h"
#include "loading/ListingTitle.h"
#include "loading/ListingWindow.h"
#include "loading/TimeZoneTable.h"
#include "modules/include/KadrumModule.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

constexpr long kSecondsPerMinute = 60;

struct JtvRecord {
    std::time_t day = 0;   // the local date
    // Counted as if the wall clock were UTC, so that gmtime_r gives the same hour and minute back.
    // It becomes a real moment once Import has subtracted a zone offset.
    std::time_t local = 0; // the local date and time
    int hour = 0;
    int minute = 0;
    std::string text;
};

// The records of the pair; false when any count, offset, length or time
// does not fit the files.
bool ReadRecords(const std::string& index, const std::string& data, std::vector<JtvRecord>& records)
{
    std::vector<JtvPair::Entry> entries;
    if (!JtvPair::Read(index, data, entries))
        return false;
    records.reserve(entries.size());
    for (JtvPair::Entry& entry : entries) {
        // The file time is the local time itself: no zone is applied.
        const std::time_t moment = JtvPair::WallClockOf(entry.fileTime);
        std::tm fields{};
        // gmtime_r applies no zone, so the fields stay those of the file; localtime_r would shift
        // them by the computer's zone.
        gmtime_r(&moment, &fields);
        JtvRecord record;
        record.hour = fields.tm_hour;
        record.minute = fields.tm_min;
        // tm counts years from 1900 and months from 0: tm_year 108 with tm_mon 0 is January 2008.
        const auto day = MakeListingTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, 0, 0);
        const auto local =
            MakeListingTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, record.hour, record.minute);
        // One record without a valid time refuses the whole pair.
        if (!day || !local)
            return false;
        record.day = *day;
        record.local = *local;
        record.text = std::move(entry.text);
        records.push_back(std::move(record));
    }
    return true;
}

// How far the computer's own zone is ahead of UTC at the record's wall-clock
// time: the zone a listing's local times are taken in when its source names
// none (a file dropped into the incoming folder, or a site without a zone).
long ComputerZoneOffset(const JtvRecord& record)
{
    std::tm fields{};
    gmtime_r(&record.local, &fields);
    // The 0 left by gmtime_r would force standard time; -1 lets mktime decide whether summer time
    // applies on that date.
    fields.tm_isdst = -1;
    const std::time_t moment = mktime(&fields);
    // On a computer three hours ahead of UTC, 20:00 is 17:00 UTC and the difference is 10800. When
    // mktime fails, the offset is 0.
    return moment == static_cast<std::time_t>(-1) ? 0 : static_cast<long>(record.local - moment);
}

// A text that ends with "]" and holds a "[" carries a description between
// the last "[" and the final "]".
void SplitDescription(const std::string& text, std::string& title, std::string& description)
{
    // The caller reuses its strings for the next record, so an earlier description must not
    // remain.
    description.clear();
    const std::size_t open = text.rfind('[');
    if (text.empty() || text.back() != ']' || open == std::string::npos) {
        title = text;
        return;
    }
    // "News [Live]" has 11 characters and its bracket at 5: 11 - 5 - 2 gives the 4 characters of
    // "Live", and the title becomes "News" once its trailing blank is gone.
    description = text.substr(open + 1, text.size() - open - 2);
    kd::Replace(description, "\\n", "\n");
    kd::Trim(description);
    title = text.substr(0, open);
    kd::TrimRight(title);
}

void LogLine(ExpertRunLog& log, const char* utf8) { log.Line(kd::Utf8ToCp1251(utf8)); }

void LogLine(ExpertRunLog& log, const char* utf8Format, const std::string& name)
{
    // The format is converted to Windows-1251, while the name is inserted as it stands.
    log.Line(kd::Format(kd::Utf8ToCp1251(utf8Format).c_str(), name.c_str()));
}

} // namespace

JtvImporter::JtvImporter(ListingContext& context, const ChannelRecogniser* recogniser)
    : context_(context), recogniser_(recogniser)
{
}

std::string JtvImporter::PrepareChannelName(std::string_view name)
{
    std::string prepared(name);
    kd::Replace(prepared, '.', '+');
    kd::Replace(prepared, '_', ' ');
    kd::Replace(prepared, ',', '/');
    // One pass can leave new pairs, as four blanks first become two. Underscores are already
    // blanks here, so "A__B" ends as "A B".
    while (kd::Replace(prepared, "  ", " ") > 0) {
    }
    return prepared;
}

int JtvImporter::Import(const std::filesystem::path& index, const std::filesystem::path& data,
                        const CKdLoaded* loaded, const std::string& channelName)
{
    // -1 means that no row of the zone table applies and zoneOffset alone counts. While zoneKnown
    // is false, the computer's own zone is used.
    int zoneRow = -1;
    long zoneOffset = 0;
    bool zoneKnown = false;
    std::uint32_t expertId = 0;
    ListingSource source;
    ExpertRunLog log;
    if (loaded != nullptr) {
        source = ListingSource::Of(context_.kernel, loaded->GetExpertId());
        if (const auto& expert = source.expert) {
            expertId = loaded->GetExpertId();
            log = context_.OpenExpertLog(*expert);
            log.Start(kd::Utf8ToCp1251("Начинаем распознавать файл."));
            if (const auto* site = dynamic_cast<const CKdScriptExpert*>(expert.get())) {
                const std::string zone = site->GetTimeZone();
                if (zone.empty())
                    LogLine(log, "Предупреждение: Невозмозжно определить часовой пояс.");
                else if (ParseTimeZone(zone, zoneRow, zoneOffset))
                    zoneKnown = true;
                else {
                    // A failed parse may have changed both values; the offset is subtracted below
                    // even when the zone is unknown, so it must be 0.
                    zoneRow = -1;
                    zoneOffset = 0;
                    LogLine(log, "Ошибка: Невозмозжно распознать часовой пояс.");
                }
            }
        }
    }
    const ListingWindow window = ListingWindow::Current(context_.base);

    if (recogniser_ == nullptr) {
        LogLine(log, "Ошибка: Отсутствует модуль распознавания JTV.");
        log.Exit(KD_RESULT_MISSING);
        return 0;
    }
    static const std::vector<std::uint16_t> kNoChannels;
    const std::uint16_t channel = recogniser_->ParseChannel(
        PrepareChannelName(channelName), log.File(), source.expert ? source.expert->GetChannels() : kNoChannels);
    const ListingChannels channels(context_.base, context_.kernel);
    // Channel 0 means not recognised and is treated like a channel without a locale.
    const CKdLocale* locale = channel != 0 ? channels.FindLocale(channel) : nullptr;
    if (locale == nullptr) {
        LogLine(log, "Не найден канал %s", channelName);
        log.Exit(KD_RESULT_NOT_RECOGNISED);
        return 0;
    }
    const bool subscribed = locale->IsSubscribed();
    const bool derived = (locale->GetFlags() & CKdLocale::kChildSubscribed) != 0;
    const auto minutes = ListingChannels::MinutesFor(*locale, expertId);
    // A channel that is not subscribed itself still counts when its kChildSubscribed flag is set.
    // Without a minutes value for this expert the pair is left unread, which is a success for the
    // caller.
    if ((!subscribed && !derived) || !channels.IsAvailable(channel) || !minutes) {
        LogLine(log, "Программа канала %s не нуждается в анализе.", channelName);
        log.Exit(KD_RESULT_POSTPONED);
        return 1;
    }
    const bool derivedOnly = !subscribed;
    if (source.expert && context_.unknownChannel)
        context_.unknownChannel(*source.expert, channelName, channel, log.File());

    std::string indexBytes;
    std::string dataBytes;
    std::vector<JtvRecord> records;
    if (!ReadFileHead(index, JtvPair::kLongestIndex, indexBytes) ||
        !ReadFileHead(data, JtvPair::kLongestData, dataBytes) ||
        !ReadRecords(indexBytes, dataBytes, records)) {
        const std::string message = kd::Format(kd::Utf8ToCp1251("Ошибка: Файлы JTV канала %s повреждены.").c_str(),
                                               channelName.c_str());
        // Without an expert log the message goes to the job's log, if there is one.
        if (log.File() != nullptr)
            log.Line(message);
        else if (context_.log != nullptr)
            WriteLogLine(context_.log, message);
        log.Exit(KD_RESULT_NOT_RECOGNISED);
        return 0;
    }

    int result = 1;
    ListingBlock block;
    std::string text;
    std::string title;
    std::string description;
    BroadcastDayFinder broadcastDays;
    for (const JtvRecord& record : records) {
        // Leaves the loop instead of returning, so the items gathered so far still reach
        // FinishBlock.
        if (context_.IsCancelled()) {
            result = 0;
            break;
        }
        text = record.text;
        ReplaceTypographicMarks(text);
        SplitDescription(text, title, description);
        // With a correction of 5 minutes and a fixed offset of 10800, 20:00 becomes 17:05 UTC.
        std::time_t start = record.local + *minutes * kSecondsPerMinute - zoneOffset;
        if (!zoneKnown)
            start -= ComputerZoneOffset(record);
        else if (zoneRow != -1)
            start -= GetZoneOffset(zoneRow, record.day, record.hour, record.minute);
        // The window is tested with the broadcast day, which need not be the record's calendar
        // date.
        const std::time_t day = broadcastDays.DayOf(record.day, start);
        if (!window.Contains(day) || !source.TakesLine(!description.empty(), !derivedOnly, true))
            continue;
        block.AddItem(day, start, 0, NormaliseListingTitle(title), channel, expertId, true, derivedOnly, description);
    }
    // An empty block is not handed over, yet the import still counts as a success.
    if (!block.items.empty()) {
        const std::string dropped = context_.results.FinishBlock(block, 0, false, channels);
        if (!dropped.empty())
            WriteLogLine(log.File() != nullptr ? log.File() : context_.log, dropped);
    }
    log.Exit(result == 1 ? KD_RESULT_SUCCESS : KD_RESULT_NOT_RECOGNISED);
    return result;
}
