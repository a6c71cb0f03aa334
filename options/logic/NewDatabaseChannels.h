#pragma once
// What the new-database wizard's channels page edits, without its windows:
// a line per kernel channel that is available, with the title of the
// database's entry for it (else the kernel's) and " [*]" while it is
// subscribed; the tree of the zones and of "Все каналы по алфавиту" that
// shows each channel under its zone and under the alphabetical node; the
// search over the channels; and, when the page is left, the database's
// channel list made again from the lines. The state lives in the lines, so
// a channel subscribed under its zone is subscribed under the alphabetical
// node too; a node knows whether it is the alphabetical node or a zone, so
// a zone of any id is taken for what it is. Texts are Windows-1251.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CKdBase;
class CKdKernel;

class NewDatabaseChannels {
public:
    static constexpr std::string_view kMark = " [*]";

    struct Line {
        std::uint16_t id = 0;
        // Its position in the kernel's channels; its logo is image 2 + this.
        std::size_t kernelIndex = 0;
        std::string title;
        bool subscribed = false;
    };
    // A top-level node with its lines (positions in GetLines()) in the
    // order of their texts when the tree was filled.
    struct Node {
        bool alphabetical = false;
        std::string title;
        std::uint16_t zone = 0;
        std::vector<std::size_t> lines;
    };
    // A node (child -1) or one of its lines.
    struct Place {
        std::size_t node = 0;
        int child = -1;
        bool operator==(const Place&) const = default;
    };
    struct Buttons {
        bool subscribe = false;
        bool unsubscribe = false;
        bool findNext = false;
    };

    // Full mode (a path ending in "full.kdm") starts every line subscribed.
    NewDatabaseChannels(const CKdKernel& kernel, const CKdBase& base, bool fullMode);

    // Whether the database path asks for full mode, in any letter case.
    static bool IsFullModePath(std::string_view path);

    const std::vector<Line>& GetLines() const { return lines_; }
    // The nodes in alphabetical order of their titles.
    const std::vector<Node>& GetNodes() const { return nodes_; }
    std::string LineText(std::size_t line) const;
    // The line of the item; none for a node.
    std::optional<std::size_t> LineAt(Place place) const;

    void Subscribe(std::size_t line) { lines_.at(line).subscribed = true; }
    void Unsubscribe(std::size_t line) { lines_.at(line).subscribed = false; }
    // A double click: a marked line is unmarked, an unmarked one marked.
    void Toggle(std::size_t line) { lines_.at(line).subscribed = !lines_.at(line).subscribed; }

    Buttons ButtonsFor(std::optional<Place> selected) const;

    // The search text, lower-cased; the first match among the lines of the
    // first node. No match empties the search text.
    std::optional<Place> Find(std::string_view text);
    // From a node its lines from the first, from a line its following
    // siblings.
    std::optional<Place> FindNext(Place from);
    const std::string& GetSearchText() const { return search_; }

    // Every entry of the database is deleted; each line of the alphabetical
    // node, in its order, gets a new entry with its title, no offset, its
    // subscription and the order of its place.
    void Apply(CKdBase& base) const;

private:
    std::optional<Place> ScanFrom(std::size_t node, std::size_t child);

    std::vector<Line> lines_;
    std::vector<Node> nodes_;
    std::string search_;
};
