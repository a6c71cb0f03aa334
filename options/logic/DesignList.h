#pragma once
// The window designs the screen page offers: every "*.kdz" file of the design
// folder that reads as XML with a title and a folder of its own
// ("//Design/Title", "//Design/Directory", neither empty after trimming), in
// the order of their titles. Other files are passed over without a word.
// Names and titles are Windows-1251; file names are kept in lower case, as
// the stored template name is compared.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class DesignList {
public:
    struct Design {
        std::string title;
        std::string fileName;
        bool operator==(const Design&) const = default;
    };

    // Reads the designs of the folder; an absent folder gives none.
    static DesignList Read(const std::filesystem::path& folder);

    const std::vector<Design>& GetDesigns() const { return designs_; }
    bool IsEmpty() const { return designs_.empty(); }
    // The design of the stored template name (any case), else the first;
    // -1 while there is none.
    int IndexOf(std::string_view templateName) const;

private:
    std::vector<Design> designs_;
};
