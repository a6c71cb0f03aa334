/*
 * Read walks the folder once, lets TitleOf accept or reject each candidate, and sorts what
 * remains. IndexOf then maps a stored template name to a position in that sorted list, so an index
 * is good only for the list that gave it.
 */
#include "options/logic/DesignList.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlDocument.h"

namespace {

std::optional<std::string> TitleOf(const std::filesystem::path& file)
{
    kd::XmlDocument document;
    if (!document.LoadFile(file))
        return std::nullopt;
    const kd::XmlNode title = document.SelectSingle("//Design/Title");
    const kd::XmlNode directory = document.SelectSingle("//Design/Directory");
    // The directory only has to be present and filled; its text is not passed on.
    if (!title || !directory)
        return std::nullopt;
    std::string text = kd::Trimmed(title.Text());
    if (text.empty() || kd::Trimmed(directory.Text()).empty())
        return std::nullopt;
    return text;
}

} // namespace

DesignList DesignList::Read(const std::filesystem::path& folder)
{
    DesignList list;
    std::error_code error;
    // A folder that cannot be opened sets the error, so the loop never starts and the list stays
    // empty.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& file = entry->path();
        if (entry->is_directory(error) || kd::ToLower(file.extension().string()) != ".kdz")
            continue;
        // Lower case is needed here because IndexOf lowers only the name it looks for and then
        // compares exactly.
        if (std::optional<std::string> title = TitleOf(file))
            list.designs_.push_back({std::move(*title), kd::ToLower(kd::Utf8ToCp1251(file.filename().string()))});
    }
    std::stable_sort(list.designs_.begin(), list.designs_.end(), [](const Design& a, const Design& b) {
        // Titles that differ only in case count as equal, and the file name then decides, whatever
        // order the folder gave.
        const int order = kd::CompareNoCase(a.title, b.title);
        return order != 0 ? order < 0 : a.fileName < b.fileName;
    });
    return list;
}

int DesignList::IndexOf(std::string_view templateName) const
{
    if (designs_.empty())
        return -1;
    const std::string wanted = kd::ToLower(templateName);
    for (std::size_t index = 0; index < designs_.size(); ++index)
        if (designs_[index].fileName == wanted)
            return static_cast<int>(index);
    // An unknown name falls back to the first design, so 0 does not prove a match.
    return 0;
}
