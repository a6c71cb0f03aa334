/*
 * Walks a text listing and drives the hooks of a derived reader: StartBlock for a block's first
 * line, ProgrammeLine for each programme with its description, EndBlock at its end. StartBlock
 * settles skip_ and, through TakeEntry, the entry that later lines are tested against. The lines
 * gather in block_, which FinishBlock hands to the job's results. The channel and loaded pointers
 * hold only while ReadFile runs.
 */
#include "loading/TextListing.h"

#include "core/CKdExpert.h"
#include "core/CKdLocale.h"
#include "core/LogFile.h"
#include "loading/CKdLoaded.h"
#include "loading/ListingChannels.h"
#include "loading/ListingResults.h"
#include "loading/ListingTitle.h"
#include "loading/TextLineReader.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

bool IsDescriptionLine(const std::string& line) { return line.size() > 2 && line[0] == '\t' && line[1] == '\t'; }

} // namespace

bool TextListingReader::ReadFile(const std::filesystem::path& path, std::string_view formatLine, CKdLoaded* loaded,
                                 const ListingSource& source)
{
    TextLineReader reader(path);
    std::string line;
    // A file of another format is turned away here, before any member changes or hook runs.
    if (!reader.ReadLine(line) || line != formatLine || !reader.ReadLine(line) || !line.empty())
        return false;
    const ListingChannels channels(context_.base, context_.kernel);
    // Points to a local object, so it must be reset before ReadFile returns.
    channels_ = &channels;
    loaded_ = loaded;
    source_ = source;
    window_ = ListingWindow::Current(context_.base);
    block_.Clear();
    skip_ = true;

    bool cancelled = false;
    bool expectBlock = true;
    bool pending = false;
    std::string programme;
    std::string description;
    for (;;) {
        if (!pending && !reader.ReadLine(line))
            break;
        pending = false;
        if (context_.IsCancelled()) {
            cancelled = true;
            break;
        }
        ReplaceTypographicMarks(line);
        if (line.empty()) {
            // Runs for each empty line, so also when no block is open; the hook must bear being
            // called twice in a row.
            EndBlock();
            expectBlock = true;
            continue;
        }
        if (expectBlock) {
            expectBlock = false;
            StartBlock(line);
            continue;
        }
        if (skip_)
            continue;
        programme.swap(line);
        description.clear();
        while (reader.ReadLine(line)) {
            if (!IsDescriptionLine(line)) {
                // The line read ahead belongs to the next round, which takes it from `line`
                // instead of reading again.
                pending = true;
                break;
            }
            ReplaceTypographicMarks(line);
            if (!description.empty())
                description += '\n';
            description.append(line, 2);
        }
        kd::Trim(description);
        if (source_.TakesLine(!description.empty(), subscribed_, derived_))
            ProgrammeLine(programme, description);
    }
    // After a cancel the hook is not called, so the unfinished block is dropped by the Clear
    // below.
    if (!cancelled)
        EndBlock();
    block_.Clear();
    channels_ = nullptr;
    loaded_ = nullptr;
    expertLog_ = {};
    return !cancelled;
}

bool TextListingReader::TakeEntry(const CKdLocale& locale, std::uint32_t expertId)
{
    subscribed_ = locale.IsSubscribed();
    derived_ = (locale.GetFlags() & CKdLocale::kChildSubscribed) != 0;
    const auto minutes = ListingChannels::MinutesFor(locale, expertId);
    minutes_ = minutes.value_or(0);
    return minutes.has_value();
}

void TextListingReader::FinishBlock(long zoneOffset, bool plausibility)
{
    if (!skip_ && !block_.items.empty())
        Note(context_.results.FinishBlock(block_, zoneOffset, plausibility, *channels_));
    block_.Clear();
}

void TextListingReader::NoteRefused(const char* note, const std::string& line)
{
    Note(kd::Format(kd::Utf8ToCp1251(note).c_str(), line.c_str()));
}

void TextListingReader::Note(const std::string& text)
{
    if (text.empty())
        return;
    WriteLogLine(context_.log, text);
    if (!source_.expert || source_.expert->GetLogSwitch() == 0)
        return;
    // Without an open file the next note tries again.
    if (expertLog_.File() == nullptr)
        expertLog_ = context_.OpenExpertLog(*source_.expert);
    expertLog_.Line(text);
}

void TextListingReader::NoteCoverage(CKdLoaded* loaded, int taken, int outside)
{
    // With 10 taken, 1 outside passes (2 > 1) and 2 do not; with none taken the period is never
    // covered.
    if (loaded != nullptr && taken * 0.2 > outside)
        loaded->SetPeriodCovered();
}
