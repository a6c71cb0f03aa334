#pragma once
// The entries of the channel box: "Все каналы" (id 0) first, then every
// channel the user subscribed to, in the order of the database's channel
// entries. Titles are Windows-1251.

#include <cstdint>
#include <string>
#include <vector>

class CKdBase;
class CKdLocale;

class ChannelList {
public:
    struct Entry {
        std::string title;
        std::uint16_t id;
    };

    void Fill(const CKdBase& database);
    // The subscribed ones of these entries, in their order.
    void Fill(const std::vector<const CKdLocale*>& entries);
    const std::vector<Entry>& GetEntries() const { return entries_; }
    // The first entry of the id; -1 when there is none.
    int FindChannel(std::uint16_t id) const;

private:
    std::vector<Entry> entries_;
};
