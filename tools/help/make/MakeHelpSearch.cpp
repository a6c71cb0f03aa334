// kadrum-make-help-search HELP_FOLDER OUT: writes the search page of the help,
// the word index of every topic page of the folder (the .htm files but the
// contents and the search page).

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/help/HelpFile.h"
#include "tools/help/HelpSearchPage.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: kadrum-make-help-search HELP_FOLDER OUT.htm\n", stderr);
        return 2;
    }
    // Failures of the directory listing, of reading and writing, and of the rename all arrive at
    // the one handler below and end with status 1.
    try {
        std::vector<fs::path> pages;
        for (const fs::directory_entry& entry : fs::directory_iterator(argv[1])) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && entry.path().extension() == ".htm" &&
                name != kd::HelpFile::kContentsTopic && name != kd::HelpFile::kSearchTopic)
                pages.push_back(entry.path());
        }
        // The directory is listed in no fixed order; sorting makes each run go the same way, down
        // to which unreadable page is reported first.
        std::sort(pages.begin(), pages.end());
        HelpSearchPage search;
        for (const fs::path& page : pages) {
            std::ifstream in(page, std::ios::binary);
            std::ostringstream html;
            html << in.rdbuf();
            // A page that could not be opened leaves `in` failed. An empty page sets only the fail
            // bit of `html`, so it passes and is added as an empty text.
            if (!in)
                throw std::runtime_error("cannot read " + page.string());
            search.AddTopic(page.filename().string(), html.str());
        }
        const fs::path out = argv[2];
        // Written beside the target and renamed at the end, so that a failure while writing leaves
        // an existing search page as it was.
        const fs::path part = out.string() + ".part";
        {
            // The inner block closes the file before the rename.
            std::ofstream file(part, std::ios::binary | std::ios::trunc);
            file << search.Write();
            // Flushing pushes the buffered rest out, so a full disk shows here and not after the
            // rename.
            if (!file.flush())
                throw std::runtime_error("cannot write " + part.string());
        }
        fs::rename(part, out);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kadrum-make-help-search: %s\n", failure.what());
        return 1;
    }
    return 0;
}
