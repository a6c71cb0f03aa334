#pragma once
// One list of the auto-selection settings as the user edits it: the lines of
// the directors, the films or the strings. The lines stay in ascending order
// of their lower-cased text, byte by byte, and no two are equal ignoring
// case. Texts are Windows-1251.

#include <cstddef>
#include <string>
#include <vector>

class AutoSelectLineList {
public:
    // Where a line went, or the line it equals.
    struct Placement {
        std::size_t line;
        bool duplicate;
        bool operator==(const Placement&) const = default;
    };

    AutoSelectLineList() = default;
    // The lines as the database holds them, in its order.
    explicit AutoSelectLineList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    const std::vector<std::string>& Lines() const { return lines_; }
    std::size_t Size() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }

    // A line equal to a listed one ignoring case is not added; otherwise it
    // goes before the first greater line, or at the end.
    Placement Add(const std::string& line);
    // The edited line is replaced and placed again; a text equal to any
    // line ignoring case, the edited one included, changes nothing.
    Placement Replace(std::size_t index, const std::string& line);
    void Remove(std::size_t index);
    void Clear() { lines_.clear(); }

private:
    // The line equal to the text ignoring case, or the size.
    std::size_t FindEqual(const std::string& text) const;
    std::size_t FirstGreater(const std::string& text) const;

    std::vector<std::string> lines_;
};
