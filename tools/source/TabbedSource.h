#pragma once
// The text form of the demo sources: UTF-8 lines of tab-separated fields,
// blank lines and lines starting with "#" skipped, each field trimmed and
// empty fields dropped. The fields reach the reader in Windows-1251.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TabbedSource {
public:
    // Called with the line's number (from 1) and its fields.
    using RecordReader = std::function<void(std::size_t line, std::vector<std::string>& fields)>;

    static void ForEachRecord(std::string_view utf8Text, const RecordReader& read);
};
