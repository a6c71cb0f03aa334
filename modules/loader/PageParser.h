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
// Patterns are ECMAScript regular expressions, tried on each line in this
// order: channel, day, programme. Channel names are those of the site's
// Channels/Group/Channel elements, the alias file and the kernel. The time
// zone (a zone key or an offset such as "+03:00") is Moscow time when not
// given. A programme line counts once a day and a known channel were met.

#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "ChannelDirectory.h"

struct _xmlDoc;
struct _xmlNode;

class PageParser {
public:
    static constexpr const char* kFormatLine = "KADRUM PROGRAM BLOCKS";

    // Reads the dialect and the site's channel names into the directory;
    // IsUsable() tells whether the description has the three patterns.
    PageParser(struct _xmlDoc* site, ChannelDirectory& directory, const KdWordArray& allowed, std::FILE* log);

    bool IsUsable() const { return usable_; }
    const std::string& Problem() const { return problem_; }

    // Writes the listing of the text; the number of programme lines written.
    // Channels it cannot name are appended to the additions file when one is
    // given. -1 when the output cannot be written.
    long Parse(std::string_view text, const char* outputPath, const char* additionsPath);

private:
    bool Compile(struct _xmlNode* parser, const char* name, std::optional<std::regex>& pattern);
    void AddUnknown(const std::string& name, const char* additionsPath);

    ChannelDirectory& directory_;
    KdWordArray allowed_;
    std::FILE* log_;
    bool usable_ = false;
    std::string problem_;
    std::string zone_ = "MSK";
    std::optional<std::regex> channel_;
    std::optional<std::regex> day_;
    std::optional<std::regex> programme_;
};
