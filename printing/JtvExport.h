#pragma once
// The JTV export: the programme of every subscribed channel as a pair of
// JTV files (core/JtvPair.h) in one folder, the files named after the
// channel's title. Each entry is the programme's title and, for the mode
// with announcements, the longest announcement of its film in square
// brackets; its time is the local wall clock of the start.
//
// The programmes are collected first, on the thread that owns the database
// (the selection completes their categories); writing the files needs
// nothing of the model. A pair has room for 65 535 entries starting at
// offsets up to 65 535: programmes beyond that are left out and counted, so
// that the index never points at the wrong text.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/JtvPair.h"

class CKdTopic;
class ExportSelection;
struct ExportParams;

class JtvExport {
public:
    // Write holds at most this many files open at a time: the files are
    // written and flushed in batches of this size, within any process's
    // limit of open files.
    static constexpr std::size_t kFilesOpenAtOnce = 64;

    struct Channel {
        std::uint16_t id = 0;
        std::string title;    // the channel entry's title
        std::string baseName; // the file name without its extension
        JtvPair pair;
        std::size_t leftOut = 0;
    };

    // Every subscribed channel entry in stored order with what the run takes
    // of its programmes.
    static JtvExport Collect(const ExportParams& params);
    // One channel's programmes the selection takes, walked from its earliest
    // channel-day through the next-day links.
    static Channel CollectChannel(const ExportParams& params, const ExportSelection& selection, std::uint16_t id);

    // Writes each channel's pair into the folder, each file replaced whole
    // and flushed to disk: the files of a batch (kFilesOpenAtOnce) are
    // written first, then flushed together. A channel of which nothing was
    // taken leaves no pair (one it had there is deleted). A channel whose files cannot be written loses
    // both, and the others go on. Each channel that failed and each that
    // lost programmes adds a line (Windows-1251) to `problems`, in channel
    // order. False when a channel failed.
    bool Write(const std::string& folder, std::vector<std::string>& problems) const;

    const std::vector<Channel>& Channels() const { return channels_; }

    // The title with each of : \ / * blank " ' made "_" and every "__" made
    // "_" until none is left.
    static std::string FileBaseName(std::string_view title);
    // The folder, a separator unless it is empty or ends with one, the base
    // name and the extension.
    static std::string FilePath(std::string_view folder, std::string_view baseName, std::string_view extension);
    // The entry text of a programme: its title, for a mode with
    // announcements followed by " [" + the longest announcement + "]".
    static std::string EntryText(const CKdTopic& topic, bool withAnnouncements);

private:
    std::vector<Channel> channels_;
};

// The run's pairs written into its output folder (JtvExport::Collect, then
// Write); false when a channel's files could not be written.
bool ExportJtv(const ExportParams& params, std::vector<std::string>* problems = nullptr);

// One channel's pair into two open streams; true when at least one
// programme was written. Nothing is written for a channel without
// channel-days.
bool WriteJtvFiles(std::ostream& index, std::ostream& data, const ExportParams& params, std::uint16_t channel);
