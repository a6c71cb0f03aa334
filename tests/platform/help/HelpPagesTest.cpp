// The help pages against the code: every topic the windows name has its page,
// the contents lead to each, and every link of every page, the built search
// page included, leads to a page and place that exist.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/help/HelpFile.h"
#include "platform/text/Cp1251.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = KADRUM_SOURCE_DIR;
const fs::path kHelp = kSource / "data" / "Help";
const fs::path kBuiltHelp = KADRUM_BUILT_HELP_DIR;

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> Matches(const std::string& text, const std::regex& pattern)
{
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

// The file names below a folder.
std::set<std::string> FileNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

// The help topics the window code names: the pages it quotes ("name.htm"),
// but for the design pages its panes show and the version notes the updater
// leaves in the cache folder.
std::set<std::string> TopicsTheCodeNames()
{
    const std::set<std::string> designPages = FileNames(kSource / "data" / "Design");
    const std::regex quoted("\"([A-Za-z0-9_]+\\.htm)\"");
    std::set<std::string> topics;
    for (const char* folder : {"shell", "dialogs", "options", "printing", "views", "ui", "platform/help"}) {
        if (!fs::is_directory(kSource / folder))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            for (const std::string& name : Matches(Read(entry.path()), quoted))
                if (!designPages.contains(name) && name != "versions.htm")
                    topics.insert(name);
        }
    }
    return topics;
}

// The pages of the installed help: the written ones and the built search page.
std::map<std::string, std::string> Pages()
{
    std::map<std::string, std::string> pages;
    for (const fs::directory_entry& entry : fs::directory_iterator(kHelp))
        if (entry.path().extension() == ".htm")
            pages[entry.path().filename().string()] = Read(entry.path());
    const std::string search(kd::HelpFile::kSearchTopic);
    EXPECT_FALSE(pages.contains(search)) << "the search page is made by the build";
    pages[search] = Read(kBuiltHelp / search);
    return pages;
}

TEST(HelpPagesTest, EveryTopicTheCodeNamesHasItsPageAndTheContentsLeadToIt)
{
    const std::set<std::string> topics = TopicsTheCodeNames();
    // The scan finds the topics: the channels dialog's is one of them.
    ASSERT_TRUE(topics.contains("usage_settings_channels.htm"));
    const std::map<std::string, std::string> pages = Pages();
    const std::set<std::string> contentsLinks =
        Matches(pages.at(std::string(kd::HelpFile::kContentsTopic)), std::regex("href=\"([^\"#]+)[^\"]*\""));
    for (const std::string& topic : topics) {
        EXPECT_TRUE(pages.contains(topic)) << topic << " has no page in data/Help";
        if (topic != kd::HelpFile::kContentsTopic) {
            EXPECT_TRUE(contentsLinks.contains(topic)) << "the contents do not lead to " << topic;
        }
    }
}

TEST(HelpPagesTest, EveryPageDeclaresItsTextAndEveryLinkResolves)
{
    const std::map<std::string, std::string> pages = Pages();
    std::map<std::string, std::set<std::string>> places;
    for (const auto& [name, text] : pages)
        places[name] = Matches(text, std::regex("id=\"([^\"]+)\""));
    const std::set<std::string> files = FileNames(kHelp);

    const std::regex link("(?:href|src)=\"([^\"]*)\"");
    for (const auto& [name, text] : pages) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(kd::IsValidUtf8(text));
        EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_TRUE(std::regex_search(text, std::regex("<title>[^<]+</title>")));
        EXPECT_NE(text.find("href=\"index.htm\""), std::string::npos) << "no way back to the contents";
        for (const std::string& target : Matches(text, link)) {
            SCOPED_TRACE(target);
            EXPECT_EQ(target.find(':'), std::string::npos) << "the help links only to itself";
            const std::size_t hash = target.find('#');
            const std::string file = hash == std::string::npos ? target : target.substr(0, hash);
            const std::string page = file.empty() ? name : file;
            EXPECT_TRUE(pages.contains(page) || files.contains(page)) << "no such page";
            if (hash != std::string::npos && places.contains(page)) {
                EXPECT_TRUE(places.at(page).contains(target.substr(hash + 1))) << "no such place";
            }
        }
    }
}

TEST(HelpPagesTest, TheSearchPageIndexesEveryTopic)
{
    const std::map<std::string, std::string> pages = Pages();
    const std::string& search = pages.at(std::string(kd::HelpFile::kSearchTopic));
    for (const auto& [name, text] : pages) {
        if (name != kd::HelpFile::kContentsTopic && name != kd::HelpFile::kSearchTopic) {
            EXPECT_NE(search.find("href=\"" + name + "\""), std::string::npos) << name;
        }
    }
}

} // namespace
