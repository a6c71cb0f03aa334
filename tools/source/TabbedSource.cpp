/*
 * Converts the whole text to Windows-1251 once, then cuts it into lines and fields and calls the
 * reader for each record in file order.
 */
#include "tools/source/TabbedSource.h"

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

void TabbedSource::ForEachRecord(std::string_view utf8Text, const RecordReader& read)
{
    const std::string cp1251 = kd::Utf8ToCp1251(utf8Text);
    std::size_t start = 0;
    std::size_t line = 0;
    std::vector<std::string> fields;
    while (start < cp1251.size()) {
        std::size_t end = cp1251.find('\n', start);
        if (end == std::string::npos)
            end = cp1251.size();
        std::string lineText = cp1251.substr(start, end - start);
        start = end + 1;
        // Counted before the skips, so the numbers match the file's own lines.
        ++line;
        kd::TrimRight(lineText, "\r");
        if (kd::Trimmed(lineText).empty() || lineText[0] == '#')
            continue;
        fields.clear();
        std::size_t from = 0;
        for (std::size_t tab; (tab = lineText.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(kd::Trimmed(lineText.substr(from, tab - from)));
        fields.push_back(kd::Trimmed(lineText.substr(from)));
        // Later fields move left: "a", two tabs and "b" give two fields, so tabs may be repeated
        // to align columns.
        std::erase_if(fields, [](const std::string& field) { return field.empty(); });
        read(line, fields);
    }
}
