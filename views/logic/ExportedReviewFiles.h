#pragma once
// The files the dossier pane exported for the review pages it showed: each
// page's base name in the cache folder, under which the review wrote its
// page's further files (base name, three digits, a type). The pane deletes
// them itself when it leaves the programme, so it never has to reach them
// through a film or review the database may have deleted since.

#include <filesystem>
#include <string>
#include <vector>

class ExportedReviewFiles {
public:
    // A base name (UTF-8 path) the pane exported a review under.
    void Add(std::filesystem::path baseName) { bases_.push_back(std::move(baseName)); }
    // Deletes every file exported under the base names and forgets them;
    // files that cannot be deleted are left.
    void DeleteAll();
    bool IsEmpty() const { return bases_.empty(); }

private:
    std::vector<std::filesystem::path> bases_;
};
