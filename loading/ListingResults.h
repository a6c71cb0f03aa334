#pragma once
// The programme job's lists that the listing readers fill: the programme
// items of the current cycle, the announcements kept from cycle to cycle,
// and the listing counter whose value is the group key of every programme
// of one insertion. A finished block goes in for its own channel and for
// every subscribed related channel of the kernel.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdTopic.h"
#include "loading/CKdAnnounce.h"
#include "loading/ListingBlock.h"

class ListingChannels;

class ListingResults {
public:
    explicit ListingResults(std::uint32_t listingCounter = 0) : listingCounter_(listingCounter) {}

    // Sorts the block, drops it when it is in Ukrainian or (with
    // plausibility, for the block listings) spans more than 36 hours,
    // repairs false midnight roll-overs, and inserts it. The block is empty
    // afterwards. zoneOffset is the block's numeric zone offset in seconds.
    // Returns, for a block dropped, the log line that says which and why
    // (Windows-1251); empty otherwise.
    std::string FinishBlock(ListingBlock& block, long zoneOffset, bool plausibility, const ListingChannels& channels);

    // The cycle's programme items by start, then channel id; among equal
    // ones in the order they were inserted. Changes made through it must
    // keep that order.
    std::vector<std::unique_ptr<CKdTopic>>& Topics();
    std::vector<std::unique_ptr<CKdAnnounce>>& Announcements() { return announcements_; }

    std::uint32_t GetListingCounter() const { return listingCounter_; }
    void SetListingCounter(std::uint32_t counter) { listingCounter_ = counter; }

private:
    // Inserts the block for one channel: for its own channel the block's
    // items and announcements themselves, for a related channel copies of
    // the announced items and of every announcement.
    void AddBlockToResults(ListingBlock& block, const std::vector<CKdTopic*>& items,
                           const std::vector<CKdAnnounce*>& announcements, std::uint16_t target, bool own,
                           bool broadcastDay);

    std::vector<std::unique_ptr<CKdTopic>> topics_;
    // Inserted since the list was last put in order.
    std::vector<std::unique_ptr<CKdTopic>> inserted_;
    std::vector<std::unique_ptr<CKdAnnounce>> announcements_;
    std::uint32_t listingCounter_;
};
