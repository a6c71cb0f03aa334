#pragma once
// Reads a text file line by line. A line ends at a line feed, which is not
// part of it, nor a carriage return right before it, so files written on
// either platform read alike. What follows the last line feed is one more
// line.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TextLineReader {
public:
    explicit TextLineReader(const std::filesystem::path& path);

    bool IsOpen() const { return file_ != nullptr; }
    // The next line; false at the end of the file or when it cannot be read.
    bool ReadLine(std::string& line);

private:
    bool Fill();

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};
