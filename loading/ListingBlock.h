#pragma once
// What a listing reader made for one channel (and, in the text listings,
// one day) before the block is finished into the job's lists.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdTopic.h"
#include "loading/CKdAnnounce.h"

struct ListingBlock {
    std::vector<std::unique_ptr<CKdTopic>> items;
    std::vector<std::unique_ptr<CKdAnnounce>> announcements;

    // One programme item and, with a description, its announcement.
    void AddItem(std::time_t day, std::time_t start, std::time_t finish, const std::string& title,
                 std::uint16_t channel, std::uint32_t source, bool verified, bool excluded,
                 const std::string& description)
    {
        items.push_back(std::make_unique<CKdTopic>(day, start, finish, title, channel, source, verified, excluded));
        if (!description.empty())
            announcements.push_back(std::make_unique<CKdAnnounce>(start, channel, title, description, source));
    }

    void Clear()
    {
        items.clear();
        announcements.clear();
    }
};
