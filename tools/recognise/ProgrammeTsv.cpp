/*
 * Turns each topic of the results into one line of eight tab-separated columns. The announcements
 * are first indexed by channel and start time, and each topic then finds its description by the
 * same pair. Stored texts are Windows-1251 and become UTF-8 field by field.
 */
#include "ProgrammeTsv.h"

#include <ctime>
#include <map>
#include <utility>

#include "core/CKdTopic.h"
#include "loading/ListingResults.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

std::string Local(std::time_t moment)
{
    // Zero stands for no time and gives an empty column, as for a topic without an end.
    if (moment == 0)
        return {};
    std::tm fields{};
    localtime_r(&moment, &fields);
    return kd::Format("%04d-%02d-%02d %02d:%02d", fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                      fields.tm_hour, fields.tm_min);
}

std::string Day(std::time_t day)
{
    // Day values are read as UTC, so the server's time zone cannot shift the date.
    std::tm fields{};
    gmtime_r(&day, &fields);
    return kd::Format("%04d-%02d-%02d", fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday);
}

// A field without tabs and line breaks.
std::string Field(std::string text)
{
    // Carriage returns go first, so "\r\n" leaves a single "\n" mark.
    kd::Replace(text, "\r", "");
    kd::Replace(text, "\n", "\\n");
    kd::Replace(text, '\t', ' ');
    return kd::Cp1251ToUtf8(text);
}

std::string ExpertText(std::uint32_t id)
{
    std::string text;
    // Reads the four bytes from the highest down and skips zeros: 0x41420000 gives "AB", and 0
    // gives an empty text.
    for (int shift = 24; shift >= 0; shift -= 8)
        if (const char c = static_cast<char>((id >> shift) & 0xFF))
            text += c;
    return text;
}

} // namespace

std::vector<std::string> ProgrammeTsvLines(ListingResults& results)
{
    std::map<std::pair<std::uint16_t, std::time_t>, const CKdAnnounce*> announcements;
    // emplace keeps the first announcement when several share a channel and start.
    for (const auto& announcement : results.Announcements())
        announcements.emplace(std::make_pair(announcement->GetChannel(), announcement->GetTime()), announcement.get());
    std::vector<std::string> lines;
    for (const auto& topic : results.Topics()) {
        const auto found = announcements.find({topic->GetChannel(), topic->GetStart()});
        const std::string description = found != announcements.end() ? found->second->GetText() : std::string();
        lines.push_back(std::to_string(topic->GetChannel()) + "\t" + Local(topic->GetStart()) + "\t" +
                        Local(topic->GetFinish()) + "\t" + Field(topic->GetTitle()) + "\t" + Field(description) +
                        "\t" + Day(topic->GetDay()) + "\t" + Field(ExpertText(topic->GetSource())) + "\t" +
                        ((topic->GetFlags() & CKdTopic::kExcluded) != 0 ? "excluded" : ""));
    }
    return lines;
}
