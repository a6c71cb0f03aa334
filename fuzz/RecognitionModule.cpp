/*
 * Binds the recognition module once per process, writes the folder that holds its channel aliases,
 * and checks the layout of a finished listing. The functions share no state and need no order
 * among themselves. A failed check goes to Fail instead of into a return value, so a caller has no
 * result to test.
 */
#include "fuzz/RecognitionModule.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ListingFuzzWorld.h"
#include "platform/archive/DiskFile.h"

namespace kd::fuzz {

const kd::ModuleLibrary& RecognitionModule()
{
    static const kd::ModuleLibrary module = [] {
        kd::ModuleLibrary library;
        if (!library.Load(KADRUM_FUZZ_LOADER_MODULE))
            Fail("the recognition module " KADRUM_FUZZ_LOADER_MODULE " cannot be bound: " + library.Error());
        return library;
    }();
    return module;
}

std::filesystem::path WriteModulesFolder(const ListingFuzzWorld& world)
{
    const std::filesystem::path folder = ScratchFolder() / "Libs";
    std::filesystem::create_directories(folder);
    // Truncating replaces the file of a former run, so the aliases are those of the given world
    // alone. Binary mode keeps the line ends as written, one CR LF among plain LF.
    std::ofstream aliases(folder / "loader_channels.txt", std::ios::binary | std::ios::trunc);
    // The names for pages, the XMLTV ids for listings.
    aliases << "# id<TAB>alias\n"
            << world.SubscribedChannel() << "\tfirst.tv\n"
            << world.ParentChannel() << "\tparent.tv\r\n"
            << world.SubscribedChannel() << "\txmltv:first.tv\n"
            << world.ParentChannel() << "\txmltv:parent.tv\n";
    if (!aliases)
        Fail("the alias file cannot be written");
    return folder;
}

void CheckListingLayout(const std::filesystem::path& file, std::string_view formatLine)
{
    const std::vector<std::uint8_t> bytes = kd::DiskFile::ReadAll(file);
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    // Splits at CR LF only, so a lone CR or LF stays inside its line and is caught below:
    // "a\nb\r\n" gives the single line "a\nb". An empty file gives no lines and fails the size
    // check.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            Fail("a written listing does not end its last line in CR LF");
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    if (lines.size() < 2 || lines[0] != formatLine || !lines[1].empty())
        Fail("a written listing does not begin with its format line and an empty line");
    // True while the next line must open a block. The comparison in the loop thus fails both for a
    // tab line that would open a block and for a line without a tab inside one.
    bool blockStart = true;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find_first_of("\r\n") != std::string::npos)
            Fail("a written line holds a line break: " + line);
        if (line.empty()) {
            if (blockStart)
                Fail("a written listing has an empty block at line " + std::to_string(i + 1));
            blockStart = true;
        } else if ((line[0] == '\t') == blockStart) {
            Fail("a written line is out of the blocks' layout: " + line);
        } else {
            blockStart = false;
        }
    }
    // Two head lines alone are a valid listing without blocks.
    if (lines.size() > 2 && blockStart)
        Fail("a written listing ends with an empty line");
}

} // namespace kd::fuzz
