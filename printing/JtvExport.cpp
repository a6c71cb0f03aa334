/*
 * Gathers the programmes of each subscribed channel into an in-memory pair of index and data
 * bytes, then writes the pairs to disk in batches. CollectChannel does the gathering both for the
 * whole run and for the single-channel stream variant. Write works from the collected channels
 * alone and keeps one message slot per channel, so that messages come out in channel order
 * although failures surface at different stages. A channel ends up with both files or, after a
 * failure, has both removed.
 */
#include "printing/JtvExport.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/CKdBase.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"
#include "platform/archive/FileException.h"
#include "platform/archive/ReplacingFile.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "printing/ExportFile.h"
#include "printing/ExportParams.h"
#include "printing/ExportSelection.h"

namespace {

constexpr std::string_view kIndexExtension = ".ndx";
constexpr std::string_view kDataExtension = ".pdt";

std::string Text(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

// The start's local wall clock in whole minutes, as a day-value time.
std::time_t WallClockMinute(std::time_t start)
{
    // The local fields are read back as if they were UTC, so the result carries the clock reading
    // and not the instant. At UTC+3 a start at 15:30:45 UTC becomes 18:30:00 counted as UTC.
    std::tm local {};
    localtime_r(&start, &local);
    local.tm_sec = 0;
    return timegm(&local);
}

void Remove(const std::string& path)
{
    // With an error code the call does not throw, and a file that is not there is no error, so
    // callers may remove without checking first.
    std::error_code ignored;
    std::filesystem::remove(kd::Cp1251ToUtf8(path), ignored);
}

} // namespace

std::string JtvExport::FileBaseName(std::string_view title)
{
    std::string name(title);
    for (char& c : name)
        if (c == ':' || c == '\\' || c == '/' || c == '*' || c == ' ' || c == '"' || c == '\'')
            c = '_';
    // Repeated because one pass can leave new pairs behind in a long run of underscores. "Kino:
    // 1/2" first becomes "Kino__1_2" and then "Kino_1_2".
    while (kd::Replace(name, "__", "_") > 0) {
    }
    return name;
}

std::string JtvExport::FilePath(std::string_view folder, std::string_view baseName, std::string_view extension)
{
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + std::string(baseName) + std::string(extension);
}

std::string JtvExport::EntryText(const CKdTopic& topic, bool withAnnouncements)
{
    std::string text = topic.GetTitle();
    // A null film covers both the mode without announcements and a programme that has no film;
    // either way the bare title is the entry.
    const CKdMovie* film = withAnnouncements ? topic.GetFilm() : nullptr;
    if (film == nullptr)
        return text;
    std::string longest;
    for (const auto& review : film->Reviews()) {
        if (!review->IsAnnouncement())
            continue;
        std::string plot = review->GetPlot();
        // Strictly longer, so the first of equally long announcements wins, and empty ones never
        // count.
        if (plot.size() > longest.size())
            longest = std::move(plot);
    }
    if (!longest.empty())
        text += " [" + longest + "]";
    return text;
}

JtvExport::Channel JtvExport::CollectChannel(const ExportParams& params, const ExportSelection& selection,
                                             std::uint16_t id)
{
    Channel channel;
    channel.id = id;
    if (params.Base == nullptr)
        return channel;
    // Only the first unit of the channel is looked up in the database's list; the later days are
    // reached through GetNext, so the walk relies on that first one heading the chain.
    const CKdUnit* unit = nullptr;
    for (const auto& candidate : params.Base->Units())
        if (candidate->GetChannel() == id) {
            unit = candidate.get();
            break;
        }
    const bool withAnnouncements = params.ModeIndex != 0;
    for (; unit != nullptr; unit = unit->GetNext()) {
        // Days outside the run are skipped without ending the walk, so it does not depend on the
        // order of the days.
        if (!selection.TakesDay(unit->GetDay()))
            continue;
        for (CKdTopic* topic : unit->Topics()) {
            if (!selection.Takes(*topic))
                continue;
            const std::uint64_t fileTime = JtvPair::FileTimeOf(WallClockMinute(topic->GetStart()));
            // An entry the pair refuses is counted and the walk goes on; Write turns the count
            // into a warning.
            if (!channel.pair.Add(fileTime, EntryText(*topic, withAnnouncements)))
                ++channel.leftOut;
        }
    }
    return channel;
}

JtvExport JtvExport::Collect(const ExportParams& params)
{
    JtvExport run;
    if (params.Base == nullptr)
        return run;
    const ExportSelection selection(params);
    for (const auto& locale : params.Base->Locales()) {
        if (!locale->IsSubscribed())
            continue;
        // CollectChannel fills only the id, the pair and the count; the title and the file name
        // come from the channel entry here.
        Channel channel = CollectChannel(params, selection, locale->GetChannel());
        channel.title = locale->GetTitle();
        channel.baseName = FileBaseName(channel.title);
        run.channels_.push_back(std::move(channel));
    }
    return run;
}

bool JtvExport::Write(const std::string& folder, std::vector<std::string>& problems) const
{
    // The files of a batch are written first and only then flushed, one
    // after another, the folder once at the end: the disk's waits overlap
    // instead of adding up, and each file is still on the disk before it
    // takes its name.
    struct Pair {
        const Channel* channel;
        kd::ReplacingFile data;
        kd::ReplacingFile index;
    };
    std::vector<Pair> pairs;
    // One slot per channel, empty when there is nothing to report.
    std::vector<std::string> lines(channels_.size());
    bool written = true;
    // Deletes under both final names, since one file may already be in place when the other fails,
    // or an earlier run may have left a pair there.
    const auto fail = [&](std::size_t i, const std::string& error) {
        const Channel& channel = channels_[i];
        Remove(FilePath(folder, channel.baseName, kIndexExtension));
        Remove(FilePath(folder, channel.baseName, kDataExtension));
        lines[i] = kd::Format(Text("Ошибка: Файлы JTV канала %s не записаны (%s).").c_str(), channel.title.c_str(),
                              error.c_str());
        written = false;
    };
    const auto commit = [&] {
        for (Pair& pair : pairs) {
            // The channel's index is recovered from its address, which holds because channels_
            // does not change during Write.
            const std::size_t i = static_cast<std::size_t>(pair.channel - channels_.data());
            try {
                // If the index fails after the data file has taken its name, fail removes that
                // data file too, so no half pair remains.
                pair.data.Commit(false);
                pair.index.Commit(false);
            } catch (const kd::FileException& failure) {
                fail(i, ExportFile::Reason(failure));
                continue;
            }
            if (pair.channel->leftOut > 0)
                lines[i] = kd::Format(Text("Предупреждение: В файлы JTV канала %s не поместились передачи: %lu.").c_str(),
                                      pair.channel->title.c_str(), static_cast<unsigned long>(pair.channel->leftOut));
        }
        pairs.clear();
    };
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const Channel& channel = channels_[i];
        // An empty channel also clears away a pair from an earlier run, which would otherwise pass
        // for current data.
        if (channel.pair.Count() == 0) {
            Remove(FilePath(folder, channel.baseName, kIndexExtension));
            Remove(FilePath(folder, channel.baseName, kDataExtension));
            continue;
        }
        // Counts the pair about to be opened. With a limit of 64 files, 31 waiting pairs leave
        // room for one more (2 x 32 = 64), while 32 would make 66 and are committed first.
        if (2 * (pairs.size() + 1) > kFilesOpenAtOnce)
            commit();
        std::string error;
        std::optional<kd::ReplacingFile> data = ExportFile::Open(FilePath(folder, channel.baseName, kDataExtension), error);
        // The index is opened only once the data file is, so the error text is that of the first
        // failure.
        std::optional<kd::ReplacingFile> index =
            data ? ExportFile::Open(FilePath(folder, channel.baseName, kIndexExtension), error) : std::nullopt;
        if (!data || !index) {
            fail(i, error);
            continue;
        }
        try {
            data->Write(channel.pair.DataBytes());
            // Starts the flush without ending the file's use; the commit follows with the rest of
            // the batch.
            data->StartFlush();
            index->Write(channel.pair.IndexBytes());
            index->StartFlush();
            pairs.push_back({&channel, std::move(*data), std::move(*index)});
        } catch (const kd::FileException& failure) {
            fail(i, ExportFile::Reason(failure));
        }
    }
    // Commits the last batch, which the loop leaves waiting because it commits only to make room.
    commit();
    kd::ReplacingFile::SyncFolder(kd::Cp1251ToUtf8(folder));
    for (std::string& line : lines)
        if (!line.empty())
            problems.push_back(std::move(line));
    // Left-out programmes produce a warning line but do not make the result false; only a failed
    // channel does.
    return written;
}

bool ExportJtv(const ExportParams& params, std::vector<std::string>* problems)
{
    std::vector<std::string> lines;
    const bool written = JtvExport::Collect(params).Write(params.OutputPath, lines);
    if (problems != nullptr)
        *problems = std::move(lines);
    return written;
}

bool WriteJtvFiles(std::ostream& index, std::ostream& data, const ExportParams& params, std::uint16_t channel)
{
    const ExportSelection selection(params);
    const JtvExport::Channel collected = JtvExport::CollectChannel(params, selection, channel);
    // Returns before touching either stream, so false can mean an empty channel as well as a
    // stream error.
    if (collected.pair.Count() == 0)
        return false;
    const std::string& dataBytes = collected.pair.DataBytes();
    const std::string indexBytes = collected.pair.IndexBytes();
    data.write(dataBytes.data(), static_cast<std::streamsize>(dataBytes.size()));
    index.write(indexBytes.data(), static_cast<std::streamsize>(indexBytes.size()));
    return static_cast<bool>(data) && static_cast<bool>(index);
}
