/*
 * Answers requests from a table read once at construction, while the page files themselves are
 * read anew for each request. The order of the index lines is kept, since the first match decides
 * the answer, even when its file cannot be opened.
 */
#include "tools/server/DemoReviewSites.h"

#include <fstream>
#include <sstream>
#include <stdexcept>


namespace fs = std::filesystem;

namespace {

// Keeps empty fields, so the count checked by the constructor is the number of tabs plus one.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos)
            return fields;
        from = tab + 1;
    }
}

} // namespace

DemoReviewSites::DemoReviewSites(fs::path folder) : folder_(std::move(folder))
{
    std::ifstream in(folder_ / "index.txt");
    if (!in)
        throw std::runtime_error("cannot read " + (folder_ / "index.txt").string());
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the "\r" of a CRLF file, which would otherwise end up in the file name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() != 4)
            throw std::runtime_error("bad index line: " + line);
        Entry entry{fields[0], fields[1], false, fields[2] == "-" ? std::string() : fields[2], fields[3]};
        // The star is cut off here, so Respond can compare the rest directly; a lone "*" leaves an
        // empty prefix that every target begins with.
        if (!entry.target.empty() && entry.target.back() == '*') {
            entry.target.pop_back();
            entry.prefix = true;
        }
        entries_.push_back(std::move(entry));
    }
}

std::optional<std::string> DemoReviewSites::Respond(std::string_view method, std::string_view target,
                                                    std::string_view body) const
{
    for (const Entry& entry : entries_) {
        const bool targetMatches = entry.prefix ? target.starts_with(entry.target) : target == entry.target;
        // A prefix entry ignores the request body; an exact one needs the same body, and "-" in
        // the index matches only an empty one.
        if (entry.method != method || !targetMatches || (!entry.prefix && entry.body != body))
            continue;
        // Only files below the folder, named by the index.
        const fs::path file = folder_ / entry.file;
        // A refused name ends the search; later lines are not tried.
        if (entry.file.find("..") != std::string::npos)
            return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}
