/*
 * Turns the text of a page into a listing, driven by three patterns from the site description. The
 * constructor adds the site's channel names to the shared directory and compiles the patterns;
 * Parse dereferences them unchecked, so it may run only when all three compiled. Parse walks the
 * text line by line, remembers the last channel and day, and writes programmes under a heading
 * made from both. Channels the directory does not know go through AddUnknown to the host, the log
 * and the additions file.
 */
#include "PageParser.h"

#include <array>
#include <dlfcn.h>
#include <mutex>
#include <optional>
#include <vector>

#include <libxml/tree.h>
#include <re2/re2.h>

#include "ListingFile.h"
#include "XmlElements.h"
#include "platform/archive/UniqueFile.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

// Longer lines are no listing lines.
constexpr std::size_t kLongestLine = 2000;
// The groups a pattern gives: the whole match and four of the dialect.
constexpr int kGroups = 5;

// The groups of one match; those the pattern lacks or that took no part are
// null.
using Groups = std::array<re2::StringPiece, kGroups>;

bool Search(const re2::RE2& pattern, std::string_view line, Groups& groups)
{
    // Clearing removes the groups of the previous line. A pattern with two groups gives a count of
    // 3, so entries 3 and 4 stay null. The filled pieces point into the line and are valid only as
    // long as it is.
    groups.fill(re2::StringPiece());
    const int count = std::min(kGroups, pattern.NumberOfCapturingGroups() + 1);
    return pattern.Match(re2::StringPiece(line.data(), line.size()), 0, line.size(), re2::RE2::UNANCHORED,
                         groups.data(), count);
}

std::string Text(const re2::StringPiece& group) { return std::string(group.data(), group.size()); }

// The matcher library makes a few objects of its own once and never frees
// them. Once this module has used it, it stays loaded for the rest of the
// process, so that unloading the module and loading it again (after an
// update) neither loses those objects nor makes them anew.
void KeepMatcherLoaded()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Dl_info info {};
        // dladdr finds the loaded object that holds the matcher's code. Opening it again with
        // RTLD_NOLOAD loads nothing and only adds RTLD_NODELETE to it, so the returned handle is
        // not needed.
        if (dladdr(reinterpret_cast<void*>(&re2::RE2::FullMatchN), &info) != 0 && info.dli_fname != nullptr)
            dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    });
}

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

// A missing group gives -1 rather than 0, because 0 is a valid hour and minute while -1 fails the
// range checks in Parse.
int Number(const re2::StringPiece& group) { return group.data() != nullptr ? kd::ReadDecimal(Text(group)) : -1; }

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
            // The range is checked before the cast to 16 bits, which would turn 65537 into channel
            // 1.
            if (id > 0 && id <= 0xFFFF)
                directory_.Add(static_cast<std::uint16_t>(id), Content(channel), true);
        }
    // Evaluation stops at the first pattern that fails, so problem_ describes that one and is not
    // overwritten.
    usable_ = Compile(parser, "Channel", channel_) && Compile(parser, "Day", day_) &&
              Compile(parser, "Programme", programme_);
}

PageParser::~PageParser() = default;

bool PageParser::Compile(xmlNode* parser, const char* name, std::unique_ptr<re2::RE2>& pattern)
{
    xmlNode* element = Child(parser, name);
    const std::optional<std::string> text = element != nullptr ? Attribute(element, "Pattern") : std::nullopt;
    if (!text || text->empty()) {
        problem_ = std::string("no ") + name + " pattern";
        return false;
    }
    KeepMatcherLoaded();
    // Every byte one character: the pattern and the lines are Windows-1251.
    re2::RE2::Options options;
    options.set_encoding(re2::RE2::Options::EncodingLatin1);
    options.set_log_errors(false);
    pattern = std::make_unique<re2::RE2>(re2::StringPiece(*text), options);
    if (!pattern->ok()) {
        problem_ = std::string("the ") + name + " pattern cannot be taken: " + pattern->error();
        if (log_ != nullptr)
            std::fputs((kd::Utf8ToCp1251("Ошибка: Шаблон ") + name +
                        kd::Utf8ToCp1251(" не годится для разбора страниц: ") + *text + "\n")
                           .c_str(),
                       log_);
        pattern.reset();
        return false;
    }
    return true;
}

PageParser::Outcome PageParser::Parse(std::string_view text, const char* outputPath, const char* additionsPath,
                                      volatile const std::int32_t* cancel, long& programmes)
{
    programmes = 0;
    ListingFile file(outputPath, kFormatLine);
    if (!file.IsOpen())
        return Outcome::OutputFailed;
    int day = 0;
    int month = 0;
    std::uint16_t channel = 0;
    std::string channelName;
    // True while the heading written last still fits the current channel and day. A channel or day
    // line clears it, and the next accepted programme writes a new heading.
    bool blockOpen = false;
    bool anyBlock = false;
    Groups match;
    while (!text.empty()) {
        // The flag is volatile, so it is read anew for each line. Cancelling does not remove the
        // output file.
        if (cancel != nullptr && *cancel != 0) {
            file.Close();
            return Outcome::Cancelled;
        }
        const std::size_t end = text.find('\n');
        const std::string line = kd::Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.size() > kLongestLine)
            continue;
        if (Search(*channel_, line, match)) {
            channelName = ListingFile::OneLine(Text(match[1]));
            channel = directory_.Find(channelName, allowed_);
            // The second search has no restriction: it separates a channel that is known but not
            // allowed, which is skipped quietly, from one the directory does not hold at all.
            if (channel == 0 && directory_.Find(channelName, {}) == 0)
                AddUnknown(channelName, additionsPath);
            blockOpen = false;
        } else if (Search(*day_, line, match)) {
            const int newDay = Number(match[1]);
            const int newMonth = Number(match[2]);
            if (newDay >= 1 && newDay <= 31 && newMonth >= 1 && newMonth <= 12) {
                day = newDay;
                month = newMonth;
            } else {
                // A date out of range also forgets the old one, so that the programmes below it
                // are dropped instead of being filed under the wrong day.
                day = month = 0;
            }
            blockOpen = false;
        } else if (Search(*programme_, line, match)) {
            const int hour = Number(match[1]);
            const int minute = Number(match[2]);
            const std::string title = ListingFile::OneLine(Text(match[3]));
            if (day == 0 || channel == 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || title.empty())
                continue;
            // The heading waits for the first valid programme, so no block is ever empty. Day 5,
            // month 3 and channel 12 give a heading starting "05.03" and 12; a programme at 9:05
            // follows as "09:05".
            if (!blockOpen) {
                if (anyBlock)
                    file.Line("");
                file.Line(kd::Format("%02d.%02d\t%u\t%s\t%s", day, month, static_cast<unsigned>(channel),
                                     zone_.c_str(), channelName.c_str()));
                blockOpen = anyBlock = true;
            }
            file.Line(kd::Format("\t%02d:%02d\t%s", hour, minute, title.c_str()));
            if (match[4].data() != nullptr)
                file.Description(Text(match[4]));
            ++programmes;
        }
    }
    return file.Close() ? Outcome::Written : Outcome::OutputFailed;
}

void PageParser::AddUnknown(const std::string& name, const char* additionsPath)
{
    if (!directory_.ReportUnknown(name))
        return;
    // The constructor skips Id 0, so such a line has no effect in a site description until it gets
    // a real id.
    std::string line = "      <Channel Id=\"0\">" + EscapeText(name) + "</Channel>\n";
    kd::Replace(line, '_', ' ');
    if (log_ != nullptr)
        std::fputs((kd::Utf8ToCp1251("Не найден канал ") + name + "\n").c_str(), log_);
    if (additionsPath == nullptr || *additionsPath == '\0')
        return;
    // An additions file that cannot be opened is passed over; the name has been reported by then.
    if (const kd::UniqueFile additions = kd::OpenForAppending(additionsPath))
        std::fputs(line.c_str(), additions.get());
}
