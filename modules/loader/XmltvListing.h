#pragma once
// A listing in the XMLTV format as public EPG projects publish it: a "tv"
// root with "channel" elements (an id and display names) and "programme"
// elements (start, stop and channel attributes; title, sub-title and desc
// in one or more languages, Russian preferred, else the first; category,
// date, country, episode-num and credits), children in any order. It is
// written out as the program's "KADRUM PROGRAM SOLID" listing: one block
// per channel and broadcast day (from 05:00 in the computer's time, as the
// program counts days), its programmes by start, so that a day the program
// refuses leaves the channel's other days. Country and year go to the end
// of the title as "(country, year)", where the program's title analysis
// finds them, unless the title already names them there; the rest goes to
// the description. A programme without a stop is written with its start as
// its stop: its end is not known.
//
// Channels. An XMLTV channel is named by the alias file's entry for its id
// ("xmltv:ID"), else by the first of its display names that the directory
// knows at all, taken over every declaration of the id, the preferred
// language first; the id itself is no name. The allowed ids only choose
// among the channels of that one name: when none of them is allowed, the
// channel is left out. One XMLTV channel per kernel channel and file: an
// alias outranks a kernel title, then the channel met first in the file
// wins; the others are left out. Each channel left out is said once in the
// log.
//
// The file is read as a stream, one top-level element at a time.
// Programmes are kept until the end of the file, where they take their
// channels as if every channel came first; only the programmes of a channel
// that its declarations so far leave out are dropped as they come.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "ChannelDirectory.h"
#include "XmltvStamp.h"

struct _xmlNode;
struct _xmlTextReader;

class XmltvListing {
public:
    static constexpr const char* kFormatLine = "KADRUM PROGRAM SOLID";

    // Whether the reader stands on an XMLTV "tv" root element.
    static bool IsXmltv(struct _xmlTextReader* reader);

    // Channels outside the allowed ids are left out; refused programmes and
    // channels left out are noted in the log (or nowhere).
    XmltvListing(ChannelDirectory& directory, const KdWordArray& allowed, std::FILE* log);

    // Reads the rest of the file from its root element; false when the
    // reader failed.
    bool Read(struct _xmlTextReader* reader);
    // False when the file could not be written.
    bool Write(const char* path) const;

    std::size_t ProgrammeCount() const { return programmes_.size(); }

    // The title with the countries and the year that its end does not name
    // yet appended as "(countries, year)". The end is the text in its last
    // brackets, or else after its last quote. Windows-1251.
    static std::string WithFilmFacts(std::string title, const std::vector<std::string>& countries,
                                     const std::string& year);

private:
    enum class Verdict : std::uint8_t {
        Unknown,   // no name of it is known
        NotWanted, // its name is known, but none of that name's channels is allowed
        Taken,
        Outranked, // another XMLTV channel of the file gives its kernel channel
    };
    struct Channel {
        std::string idText; // the XMLTV id in Windows-1251, on one line
        bool declared = false;
        Verdict verdict = Verdict::Unknown;
        // The display name that decided, else the first one; Windows-1251.
        std::string name;
        std::uint16_t id = 0;
        ChannelDirectory::Source source = ChannelDirectory::Source::Title;
        std::size_t programmes = 0;

        // What the listing written and the log call it.
        const std::string& DisplayName() const { return name.empty() ? idText : name; }
    };
    struct Programme {
        std::size_t channel = 0;
        XmltvStamp start;
        std::string stop; // empty when the listing gives none
        std::string title;
        std::string description;
        // Windows-1251; what it notes in place of being taken, when refused.
        std::string note;
    };

    void ReadChannel(struct _xmlNode* element);
    void ReadProgramme(struct _xmlNode* element);
    // The channel of that XMLTV id, made when met first.
    std::size_t ChannelOf(const std::string& xmltvId);
    // Taken by the first allowed of the channels of its name or id, or not
    // wanted.
    void Decide(Channel& channel, const std::vector<ChannelDirectory::Entry>& entries) const;
    // Final verdicts (noted in the log), then the programmes of the channels
    // not taken and those refused (noted now) go.
    void Settle();
    // One XMLTV channel per kernel channel: the others are outranked (and
    // noted).
    void SettleRivals();
    void Note(const char* utf8Format, const std::string& text) const;
    static std::string NoteText(const char* utf8Format, const std::string& text);

    ChannelDirectory& directory_;
    KdWordArray allowed_;
    std::FILE* log_;
    // In the order met in the file.
    std::vector<Channel> channels_;
    std::unordered_map<std::string, std::size_t> channelIndex_; // by XMLTV id
    // In file order; once settled, only the programmes taken. A deque: a
    // week of many channels never stands twice in memory while it grows.
    std::deque<Programme> programmes_;
};
