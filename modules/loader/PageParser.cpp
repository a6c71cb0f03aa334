#include "PageParser.h"

#include <cstring>
#include <vector>

#include <libxml/tree.h>

#include "ListingFile.h"
#include "XmlElements.h"
#include "platform/archive/UniqueFile.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

// Longer lines are no listing lines, and the regular expressions recurse
// once per character.
constexpr std::size_t kLongestLine = 2000;

xmlNode* Child(xmlNode* node, const char* name) { return ChildElement(node, name); }

std::vector<xmlNode*> ChildrenNamed(xmlNode* node, const char* name) { return ChildElements(node, name); }

// An attribute's value in Windows-1251, or nothing.
std::optional<std::string> Attribute(xmlNode* node, const char* name)
{
    const std::optional<std::string> value = AttributeUtf8(node, name);
    return value ? std::optional<std::string>(kd::Utf8ToCp1251(*value)) : std::nullopt;
}

std::string Content(xmlNode* node) { return ElementText(node); }

std::string EscapeText(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

int Group(const std::smatch& match, std::size_t group)
{
    return group < match.size() && match[group].matched ? kd::ReadDecimal(match[group].str()) : -1;
}

} // namespace

PageParser::PageParser(xmlDoc* site, ChannelDirectory& directory, const KdWordArray& allowed, std::FILE* log)
    : directory_(directory), allowed_(allowed), log_(log)
{
    xmlNode* root = site != nullptr ? xmlDocGetRootElement(site) : nullptr;
    xmlNode* parser = Child(root, "Parser");
    if (parser == nullptr) {
        problem_ = "no Parser element";
        return;
    }
    if (const std::optional<std::string> zone = Attribute(parser, "TimeZone"); zone && !zone->empty())
        zone_ = kd::Trimmed(*zone);
    for (xmlNode* group : ChildrenNamed(Child(root, "Channels"), "Group"))
        for (xmlNode* channel : ChildrenNamed(group, "Channel")) {
            const long id = kd::ReadDecimal(Attribute(channel, "Id").value_or(std::string()));
            if (id > 0 && id <= 0xFFFF)
                directory_.Add(static_cast<std::uint16_t>(id), Content(channel), true);
        }
    usable_ = Compile(parser, "Channel", channel_) && Compile(parser, "Day", day_) &&
              Compile(parser, "Programme", programme_);
}

bool PageParser::Compile(xmlNode* parser, const char* name, std::optional<std::regex>& pattern)
{
    xmlNode* element = Child(parser, name);
    const std::optional<std::string> text = element != nullptr ? Attribute(element, "Pattern") : std::nullopt;
    if (!text || text->empty()) {
        problem_ = std::string("no ") + name + " pattern";
        return false;
    }
    try {
        pattern.emplace(*text, std::regex::ECMAScript | std::regex::optimize);
    } catch (const std::regex_error&) {
        problem_ = std::string("the ") + name + " pattern is no regular expression";
        return false;
    }
    return true;
}

long PageParser::Parse(std::string_view text, const char* outputPath, const char* additionsPath)
{
    ListingFile file(outputPath, kFormatLine);
    if (!file.IsOpen())
        return -1;
    int day = 0;
    int month = 0;
    std::uint16_t channel = 0;
    std::string channelName;
    bool blockOpen = false;
    bool anyBlock = false;
    long written = 0;
    std::smatch match;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(kd::Trimmed(text.substr(0, end)));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.size() > kLongestLine)
            continue;
        if (std::regex_search(line, match, *channel_)) {
            channelName = ListingFile::OneLine(match.size() > 1 ? match[1].str() : std::string());
            channel = directory_.Find(channelName, allowed_);
            if (channel == 0 && directory_.Find(channelName, {}) == 0)
                AddUnknown(channelName, additionsPath);
            blockOpen = false;
        } else if (std::regex_search(line, match, *day_)) {
            const int newDay = Group(match, 1);
            const int newMonth = Group(match, 2);
            if (newDay >= 1 && newDay <= 31 && newMonth >= 1 && newMonth <= 12) {
                day = newDay;
                month = newMonth;
            } else {
                day = month = 0;
            }
            blockOpen = false;
        } else if (std::regex_search(line, match, *programme_)) {
            const int hour = Group(match, 1);
            const int minute = Group(match, 2);
            const std::string title = match.size() > 3 ? ListingFile::OneLine(match[3].str()) : std::string();
            if (day == 0 || channel == 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || title.empty())
                continue;
            if (!blockOpen) {
                if (anyBlock)
                    file.Line("");
                file.Line(kd::Format("%02d.%02d\t%u\t%s\t%s", day, month, static_cast<unsigned>(channel),
                                     zone_.c_str(), channelName.c_str()));
                blockOpen = anyBlock = true;
            }
            file.Line(kd::Format("\t%02d:%02d\t%s", hour, minute, title.c_str()));
            if (match.size() > 4 && match[4].matched)
                file.Description(match[4].str());
            ++written;
        }
    }
    return file.Close() ? written : -1;
}

void PageParser::AddUnknown(const std::string& name, const char* additionsPath)
{
    if (!directory_.ReportUnknown(name))
        return;
    std::string line = "      <Channel Id=\"0\">" + EscapeText(name) + "</Channel>\n";
    kd::Replace(line, '_', ' ');
    if (log_ != nullptr)
        std::fputs((kd::Utf8ToCp1251("Не найден канал ") + name + "\n").c_str(), log_);
    if (additionsPath == nullptr || *additionsPath == '\0')
        return;
    if (const kd::UniqueFile additions = kd::OpenForAppending(additionsPath))
        std::fputs(line.c_str(), additions.get());
}
