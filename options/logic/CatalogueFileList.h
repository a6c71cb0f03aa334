#pragma once
// The exchange files the new-database wizard offers: every "*.kdc" file of
// the catalogues folder that loads and has a title, listed by title. The
// folder is read in the order of the file names, so that of two files with
// the same title the one chosen is always the same: the first. Paths are
// Windows-1251.

#include <string>
#include <vector>

#include "options/logic/ExchangeFileSource.h"

class CatalogueFileList {
public:
    struct Item {
        std::string title;
        std::string path;
    };

    // The folder ends with a separator.
    static CatalogueFileList Read(const std::string& folder, const ExchangeFileSource& source);

    // In alphabetical order of the titles.
    const std::vector<Item>& GetItems() const { return shown_; }
    // Whether each item's path is one of the chosen files.
    std::vector<bool> Checked(const std::vector<std::string>& chosen) const;
    // The chosen files for the checked items: for each, the path of the
    // first file listed with its title.
    std::vector<std::string> Chosen(const std::vector<bool>& checked) const;

private:
    // In the order read.
    std::vector<Item> read_;
    std::vector<Item> shown_;
};
