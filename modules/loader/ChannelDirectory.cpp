#include "ChannelDirectory.h"

#include <algorithm>
#include <fstream>

#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

constexpr const char* kAliasFile = "loader_channels.txt";
constexpr char kSmallYo = '\xB8';
constexpr char kSmallYe = '\xE5';

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0'; }

} // namespace

ChannelDirectory::ChannelDirectory(const KdLoaderHost* host) : host_(host)
{
    if (host_ == nullptr)
        return;
    if (host_->modulesFolder != nullptr && *host_->modulesFolder != '\0')
        ReadAliases(std::string(host_->modulesFolder) + kAliasFile);
    for (std::int32_t i = 0; host_->channels != nullptr && i < host_->channelCount; ++i)
        if (host_->channels[i].title != nullptr)
            Add(host_->channels[i].id, host_->channels[i].title);
}

void ChannelDirectory::ReadAliases(const std::string& path)
{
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
        const bool wide = std::any_of(alias.begin(), alias.end(), [](char c) { return (c & 0x80) != 0; });
        if (wide && kd::IsValidUtf8(alias))
            alias = kd::Utf8ToCp1251(alias);
        Add(static_cast<std::uint16_t>(id), alias);
    }
}

std::string ChannelDirectory::Fold(std::string_view name)
{
    std::string folded;
    folded.reserve(name.size());
    bool blank = false;
    for (const char c : name) {
        if (IsBlank(c)) {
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
    std::string folded = Fold(name);
    if (id == 0 || folded.empty())
        return;
    std::vector<std::uint16_t>& ids = names_[std::move(folded)];
    const auto known = std::find(ids.begin(), ids.end(), id);
    if (first) {
        if (known != ids.end())
            ids.erase(known);
        ids.insert(ids.begin(), id);
    } else if (known == ids.end()) {
        ids.push_back(id);
    }
}

std::uint16_t ChannelDirectory::Find(std::string_view name, const KdWordArray& allowed) const
{
    const auto found = names_.find(Fold(name));
    if (found == names_.end())
        return 0;
    for (const std::uint16_t id : found->second)
        if (IsAllowed(id, allowed))
            return id;
    return 0;
}

bool ChannelDirectory::ReportUnknown(const std::string& name)
{
    if (name.empty() || std::find(reported_.begin(), reported_.end(), name) != reported_.end())
        return false;
    reported_.push_back(name);
    if (host_ != nullptr && host_->UnknownChannel != nullptr)
        host_->UnknownChannel(host_->context, name.c_str());
    return true;
}
