#pragma once
// The parser dialect of a site description: how the module reads a page of
// the site (its text without HTML, Windows-1251 lines) into the program's
// "KADRUM PROGRAM BLOCKS" listing.
//
//   <Parser TimeZone="MSK">
//     <Channel Pattern="^Канал: (.+)$"/>              group 1: the channel's name
//     <Day Pattern="^(\d{1,2})\.(\d{1,2})\b"/>        groups 1, 2: day and month
//     <Programme Pattern="^(\d{1,2})[:.](\d\d)\s+(.+)$"/>
//                          groups 1, 2, 3: hour, minute, title; 4 (optional): description
//   </Parser>
//
// Patterns are regular expressions of the common syntax (RE2's: classes,
// groups, repetitions, anchors and \b, over the bytes of Windows-1251 text;
// no back references or look-arounds), tried on each line in this order:
// channel, day, programme. Site descriptions come from the maker's server
// and pages from anyone on the way, so matching takes time linear in the
// line whatever the pattern; a pattern the matcher cannot take makes the
// description unusable, with a line in the log. Channel names are those of
// the site's Channels/Group/Channel elements, the alias file and the kernel.
// The time zone (a zone key or an offset such as "+03:00") is Moscow time
// when not given. A programme line counts once a day and a known channel
// were met.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "ChannelDirectory.h"

struct _xmlDoc;
struct _xmlNode;
namespace re2 {
class RE2;
}

class PageParser {
public:
    static constexpr const char* kFormatLine = "KADRUM PROGRAM BLOCKS";

    // Reads the dialect and the site's channel names into the directory;
    // IsUsable() tells whether the description has the three patterns.
    PageParser(struct _xmlDoc* site, ChannelDirectory& directory, const KdWordArray& allowed, std::FILE* log);
    ~PageParser();
    PageParser(const PageParser&) = delete;
    PageParser& operator=(const PageParser&) = delete;

    bool IsUsable() const { return usable_; }
    const std::string& Problem() const { return problem_; }

    enum class Outcome { Written, OutputFailed, Cancelled };
    // Writes the listing of the text; `programmes` gets the number of
    // programme lines written. Channels it cannot name are appended to the
    // additions file when one is given. The cancel flag, when given, is
    // polled before each line.
    Outcome Parse(std::string_view text, const char* outputPath, const char* additionsPath,
                  volatile const std::int32_t* cancel, long& programmes);

private:
    bool Compile(struct _xmlNode* parser, const char* name, std::unique_ptr<re2::RE2>& pattern);
    void AddUnknown(const std::string& name, const char* additionsPath);

    ChannelDirectory& directory_;
    KdWordArray allowed_;
    std::FILE* log_;
    bool usable_ = false;
    std::string problem_;
    std::string zone_ = "MSK";
    std::unique_ptr<re2::RE2> channel_;
    std::unique_ptr<re2::RE2> day_;
    std::unique_ptr<re2::RE2> programme_;
};
