/*
 * Read collects the files into read_, ordered by path, and copies them to shown_, ordered by
 * title. Checked and Chosen both speak in positions of shown_, so their vectors must follow
 * GetItems. Chosen goes back to read_ to settle which file stands for a title.
 */
#include "options/logic/CatalogueFileList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/text/Cp1251.h"

namespace fs = std::filesystem;

CatalogueFileList CatalogueFileList::Read(const std::string& folder, const ExchangeFileSource& source)
{
    CatalogueFileList list;
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(kd::Cp1251ToUtf8(folder)), error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_directory(error))
            continue;
        if (kd::ToLower(it->path().extension().string()) == ".kdc")
            files.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting fixes which of several equal titles comes
    // first.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string path = kd::Utf8ToCp1251(file.string());
        const std::optional<std::string> title = source.ReadTitle(path);
        if (title && !title->empty())
            list.read_.push_back({*title, path});
    }
    list.shown_ = list.read_;
    // A stable sort keeps titles that compare equal in path order.
    std::stable_sort(list.shown_.begin(), list.shown_.end(),
                     [](const Item& a, const Item& b) { return kd::CompareAlphabetical(a.title, b.title) < 0; });
    return list;
}

std::vector<bool> CatalogueFileList::Checked(const std::vector<std::string>& chosen) const
{
    std::vector<bool> checked;
    for (const Item& item : shown_)
        checked.push_back(std::find(chosen.begin(), chosen.end(), item.path) != chosen.end());
    return checked;
}

std::vector<std::string> CatalogueFileList::Chosen(const std::vector<bool>& checked) const
{
    std::vector<std::string> paths;
    // Items beyond the end of a shorter vector count as unchecked.
    for (std::size_t i = 0; i < shown_.size() && i < checked.size(); ++i) {
        if (!checked[i])
            continue;
        // The search always succeeds, since shown_ holds the same items as read_. With a.kdc and
        // b.kdc under one title, checking either gives a.kdc, and checking both gives it twice.
        const auto first = std::find_if(read_.begin(), read_.end(),
                                        [&](const Item& item) { return item.title == shown_[i].title; });
        paths.push_back(first->path);
    }
    return paths;
}
