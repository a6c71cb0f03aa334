#pragma once
// A listing in the XMLTV format as public EPG projects publish it: a "tv"
// root with "channel" elements (an id and display names) and "programme"
// elements (start, stop and channel attributes; title, sub-title and desc
// in one or more languages, Russian preferred, else the first; category,
// date, country, episode-num and credits), children in any order. It is
// written out as the program's "KADRUM PROGRAM SOLID" listing: one block
// per channel the directory names, its programmes by start. Country and
// year go to the end of the title as "(country, year)", where the program's
// title analysis finds them; the rest goes to the description.
//
// The file is read as a stream, one top-level element at a time. Channels
// are settled as they come; programmes are kept until the end of the file,
// where they take the channels that were declared anywhere in it, as if
// every channel came first.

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
    // unknown channels are noted in the log (or nowhere).
    XmltvListing(ChannelDirectory& directory, const KdWordArray& allowed, std::FILE* log);

    // Reads the rest of the file from its root element; false when the
    // reader failed.
    bool Read(struct _xmlTextReader* reader);
    // False when the file could not be written.
    bool Write(const char* path) const;

    std::size_t ProgrammeCount() const { return programmes_.size(); }

private:
    struct Channel {
        std::string xmltvId;
        std::string name; // Windows-1251
        std::uint16_t id = 0;
    };
    struct Programme {
        std::size_t channel = 0;
        XmltvStamp start;
        std::string stop; // empty when the listing gives none
        std::string title;
        std::string description;
    };

    // A programme as read, before its channel is settled: what it would
    // note instead of being taken, or the programme.
    struct Pending {
        std::string xmltvChannel;
        std::string note; // Windows-1251, empty when the programme is taken
        Programme programme;
    };

    void ReadChannel(struct _xmlNode* element);
    void ReadProgramme(struct _xmlNode* element);
    // The programmes kept while reading take their channels; those of
    // channels not taken and those refused (noted now) go.
    void SettleProgrammes();
    // The index of the channel of that XMLTV id, made when the listing did
    // not declare it; -1 when it is not taken.
    long ChannelIndex(const std::string& xmltvId);
    void Note(const char* utf8Format, const std::string& text) const;
    static std::string NoteText(const char* utf8Format, const std::string& text);

    ChannelDirectory& directory_;
    KdWordArray allowed_;
    std::FILE* log_;
    std::vector<Channel> channels_;
    std::unordered_map<std::string, std::size_t> channelIndex_; // by XMLTV id
    // In file order; once settled, only the programmes taken. A deque: a
    // week of many channels never stands twice in memory while it grows.
    std::deque<Pending> programmes_;
};
