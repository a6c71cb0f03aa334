/*
 * Maps folded channel names to ordered lists of channel ids, with a second map for XMLTV ids. The
 * constructor loads the alias file and then the host's titles; Add may extend the names
 * afterwards. Stored names and searched names both pass through Fold, and a key stored unfolded
 * could not be found reliably. The order within a list decides which channel wins, and AddTo
 * maintains it.
 */
#include "ChannelDirectory.h"

#include <algorithm>
#include <fstream>

#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

constexpr const char* kAliasFile = "loader_channels.txt";
constexpr std::string_view kXmltvPrefix = "xmltv:";
constexpr char kSmallYo = '\xB8';
constexpr char kSmallYe = '\xE5';

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0'; }

} // namespace

ChannelDirectory::ChannelDirectory(const KdLoaderHost* host) : host_(host)
{
    if (host_ == nullptr)
        return;
    // Aliases go in before the titles because AddTo appends, so this order alone ranks an alias
    // above an equal title. The folder has to end with its separator, as the file name is appended
    // directly.
    if (host_->modulesFolder != nullptr && *host_->modulesFolder != '\0')
        ReadAliases(std::string(host_->modulesFolder) + kAliasFile);
    for (std::int32_t i = 0; host_->channels != nullptr && i < host_->channelCount; ++i)
        if (host_->channels[i].title != nullptr)
            Add(host_->channels[i].id, host_->channels[i].title);
}

void ChannelDirectory::ReadAliases(const std::string& path)
{
    // A file that cannot be opened makes the first getline fail, so it counts as having no
    // aliases.
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        const long id = kd::ReadDecimal(line.substr(0, tab));
        if (id <= 0 || id > 0xFFFF)
            continue;
        std::string alias = line.substr(tab + 1);
        // Each line is judged on its own: pure ASCII needs no conversion, and bytes that are not
        // valid UTF-8 are kept as Windows-1251.
        const bool wide = std::any_of(alias.begin(), alias.end(), [](char c) { return (c & 0x80) != 0; });
        if (wide && kd::IsValidUtf8(alias))
            alias = kd::Utf8ToCp1251(alias);
        const auto channel = static_cast<std::uint16_t>(id);
        if (alias.size() > kXmltvPrefix.size() &&
            kd::EqualsNoCase(std::string_view(alias).substr(0, kXmltvPrefix.size()), kXmltvPrefix))
            AddTo(xmltvIds_, channel, std::string_view(alias).substr(kXmltvPrefix.size()), Source::Alias);
        else
            AddTo(names_, channel, alias, Source::Alias);
    }
}

std::string ChannelDirectory::Fold(std::string_view name)
{
    std::string folded;
    folded.reserve(name.size());
    bool blank = false;
    for (const char c : name) {
        if (IsBlank(c)) {
            // A blank is only noted here and written before the next visible character, so "
            // First   One " folds to "first one" with nothing left at the ends.
            blank = !folded.empty();
            continue;
        }
        if (blank)
            folded += ' ';
        blank = false;
        const char lower = kd::ToLower(c);
        folded += lower == kSmallYo ? kSmallYe : lower;
    }
    return folded;
}

bool ChannelDirectory::IsAllowed(std::uint16_t id, const KdWordArray& allowed)
{
    if (allowed.items == nullptr || allowed.count <= 0)
        return true;
    return std::find(allowed.items, allowed.items + allowed.count, id) != allowed.items + allowed.count;
}

void ChannelDirectory::Add(std::uint16_t id, std::string_view name, bool first)
{
    AddTo(names_, id, name, first ? Source::Site : Source::Title);
}

void ChannelDirectory::AddTo(Names& names, std::uint16_t id, std::string_view name, Source source)
{
    std::string folded = Fold(name);
    // Id 0 is refused because Find returns it for "not found".
    if (id == 0 || folded.empty())
        return;
    std::vector<Entry>& entries = names[std::move(folded)];
    const auto known =
        std::find_if(entries.begin(), entries.end(), [id](const Entry& entry) { return entry.id == id; });
    // A site name moves its channel to the front even if the list holds it already: {5 Alias, 9
    // Title} becomes {9 Site, 5 Alias} after adding 9. Of several site entries the last added
    // therefore comes first. Other sources leave a known id where it is.
    if (source == Source::Site) {
        if (known != entries.end())
            entries.erase(known);
        entries.insert(entries.begin(), Entry{id, source});
    } else if (known == entries.end()) {
        entries.push_back(Entry{id, source});
    }
}

const std::vector<ChannelDirectory::Entry>& ChannelDirectory::Lookup(const Names& names, std::string_view name)
{
    static const std::vector<Entry> kNone;
    const auto found = names.find(Fold(name));
    return found != names.end() ? found->second : kNone;
}

const std::vector<ChannelDirectory::Entry>& ChannelDirectory::Named(std::string_view name) const
{
    return Lookup(names_, name);
}

const std::vector<ChannelDirectory::Entry>& ChannelDirectory::WithXmltvId(std::string_view xmltvId) const
{
    return Lookup(xmltvIds_, xmltvId);
}

// The result points into the given list, so a later Add for the same name may leave it dangling.
const ChannelDirectory::Entry* ChannelDirectory::FirstAllowed(const std::vector<Entry>& entries,
                                                             const KdWordArray& allowed)
{
    for (const Entry& entry : entries)
        if (IsAllowed(entry.id, allowed))
            return &entry;
    return nullptr;
}

std::uint16_t ChannelDirectory::Find(std::string_view name, const KdWordArray& allowed) const
{
    const Entry* entry = FirstAllowed(Named(name), allowed);
    return entry != nullptr ? entry->id : 0;
}

bool ChannelDirectory::ReportUnknown(const std::string& name)
{
    // Names are compared exactly here, not folded, so two spellings of one name are reported
    // separately.
    if (name.empty() || std::find(reported_.begin(), reported_.end(), name) != reported_.end())
        return false;
    reported_.push_back(name);
    if (host_ != nullptr && host_->UnknownChannel != nullptr)
        host_->UnknownChannel(host_->context, name.c_str());
    return true;
}
