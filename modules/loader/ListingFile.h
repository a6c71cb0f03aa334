#pragma once
// A text listing the module writes for the program: Windows-1251 lines
// ending in CR LF, the format line and an empty line first. Texts put on
// one line lose their tabs and line breaks.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class ListingFile {
public:
    // Opens the file for writing (replacing it) and writes the format line.
    ListingFile(const char* path, std::string_view formatLine);

    bool IsOpen() const { return file_ != nullptr; }
    void Line(std::string_view text);
    // The description's lines, each as "<TAB><TAB>text"; empty lines are left out.
    void Description(std::string_view text);
    // False when a write failed.
    bool Close();

    // Blanks for tabs, line breaks and no-break spaces, one blank for a run,
    // none at the ends.
    static std::string OneLine(std::string_view text);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    bool failed_ = false;
};
