#include "platform/help/HelpFile.h"

#include <algorithm>
#include <system_error>

namespace kd {

namespace {

// A name that stays below the folder whatever the folder holds: relative,
// without "..", and without a zero byte that would cut the name short.
bool IsInsideName(const std::filesystem::path& name, std::string_view text)
{
    if (text.empty() || text.find('\0') != std::string_view::npos || name.has_root_path())
        return false;
    return std::none_of(name.begin(), name.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

} // namespace

HelpFile::HelpFile(const std::filesystem::path& programFolder) : folder_(programFolder / "Help") {}

std::optional<std::filesystem::path> HelpFile::Topic(std::string_view topic) const
{
    const std::filesystem::path name(topic);
    if (!IsInsideName(name, topic))
        return std::nullopt;
    std::filesystem::path page = (folder_ / name).lexically_normal();
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error))
        return std::nullopt;
    return page;
}

std::optional<std::filesystem::path> HelpFile::Contents() const { return Topic(kContentsTopic); }

std::optional<std::filesystem::path> HelpFile::Search() const
{
    if (std::optional<std::filesystem::path> page = Topic(kSearchTopic))
        return page;
    return Contents();
}

} // namespace kd
