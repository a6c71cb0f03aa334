#pragma once
// What the new-channels window offers and what its "Запомнить" stores: the
// kernel's channels the database has no entry for, by zone, and the sources
// whose settings the user has not seen yet, each unmarked at first. The mark
// of an item is kept here, not read back from its text, so a title or
// description holding " [" means nothing.
//
// Storing gives every offered channel an entry (subscribed when marked), so
// it is not offered again, and switches the sources' automatic loading of
// programmes and announcements as marked. The owner stores with the jobs
// paused.

#include <cstdint>
#include <string>
#include <vector>

class CKdBase;
class CKdExpert;
class CKdKernel;

class NewChannelsAlert {
public:
    struct Item {
        // A channel id, or an expert id under the sources.
        std::uint32_t id = 0;
        // The channel's title, or "title - description" of a source.
        std::string name;
        bool marked = false;
        // Sources: whether loading from it is recommended.
        bool recommended = true;
        // Channels: its position in the kernel's channel list.
        std::size_t channelPosition = 0;
    };
    struct Group {
        bool sources = false;
        std::uint16_t zone = 0;
        std::string title; // Windows-1251
        std::vector<Item> items;
    };

    NewChannelsAlert(const CKdBase& database, const CKdKernel& kernel);

    // The sources group first (when there is one), then the zones, each
    // sorted by title; the items of a group sorted by name.
    std::vector<Group>& GetGroups() { return groups_; }
    const std::vector<Group>& GetGroups() const { return groups_; }

    // The item's text: its name, followed by " [*]" while marked.
    static std::string ItemText(const Item& item);
    // A source that is not recommended asks the user before it is marked.
    static bool AsksBeforeMarking(const Group& group, const Item& item);
    static bool IsRecommended(const CKdExpert& expert);

    void Store(CKdBase& database, CKdKernel& kernel) const;

private:
    std::vector<Group> groups_;
};
