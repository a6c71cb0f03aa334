#pragma once
// The program's help: HTML pages in the folder Help/ of the program folder,
// one page per topic, named by the topic ("about.htm" is Help/about.htm).
// The table of contents is index.htm; the search is search.htm, or the
// contents when there is no search page.

#include <filesystem>
#include <optional>
#include <string_view>

namespace kd {

class HelpFile {
public:
    static constexpr std::string_view kContentsTopic = "index.htm";
    static constexpr std::string_view kSearchTopic = "search.htm";

    explicit HelpFile(const std::filesystem::path& programFolder);

    // Help/ of the program folder.
    const std::filesystem::path& GetFolder() const { return folder_; }

    // The page of a topic: a file name or a relative path below Help/ with
    // "/" between its parts. Nothing when the page is missing, or when the
    // name is empty, absolute or has a ".." part.
    std::optional<std::filesystem::path> Topic(std::string_view topic) const;
    std::optional<std::filesystem::path> Contents() const;
    std::optional<std::filesystem::path> Search() const;

private:
    std::filesystem::path folder_;
};

} // namespace kd
