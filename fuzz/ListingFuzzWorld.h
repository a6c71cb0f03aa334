#pragma once
// The world the listing fuzz targets read in: the demo kernel, and a
// database with an entry for every channel of it but the one of the highest
// id. A channel with related channels is taken only for them; of the others
// those whose id is a multiple of three are not subscribed. Channel 2 is
// shifted 10 minutes and channel 4 blocked for the conditions' expert;
// channel 5 is shifted 30 minutes by its entry. The job's lists are fresh
// for every input, and what the readers put into them must hold the lists'
// properties.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "loading/CKdLoaded.h"
#include "loading/ListingContext.h"
#include "loading/ListingResults.h"

namespace kd::fuzz {

class ListingFuzzWorld {
public:
    // The expert whose conditions the database holds; the kernel does not
    // list it unless a target adds it.
    static constexpr std::uint32_t kConditionsExpert = 0x46555A5A; // "FUZZ"
    static constexpr std::uint16_t kShiftedChannel = 2;
    static constexpr std::uint16_t kBlockedChannel = 4;
    static constexpr std::uint16_t kOwnShiftChannel = 5;

    ListingFuzzWorld();

    CKdKernel& Kernel() { return *kernel_; }
    const CKdBase& Base() const { return base_; }
    // For one input: the lists are emptied first, and the record of a
    // downloaded file of the expert announcing the days from two before
    // today to a week after it is made anew.
    ListingContext& Fresh();
    CKdLoaded* Loaded() { return &*loaded_; }
    // The first channel the database takes programmes of, and the first one
    // taken only for its related channels.
    std::uint16_t SubscribedChannel() const { return subscribed_; }
    std::uint16_t ParentChannel() const { return parent_; }
    // The channels of the entries that are subscribed or have a subscribed
    // related channel, as the job offers them to the recognition module.
    std::vector<std::uint16_t> OfferedChannels() const;

    // Fails unless every programme and announcement of the lists belongs to
    // a subscribed channel of the kernel, no programme ends before it
    // starts, and the programmes are in the lists' order.
    void CheckResults();

private:
    std::unique_ptr<CKdKernel> kernel_;
    CKdBase base_;
    ListingResults results_;
    ListingContext context_;
    std::optional<CKdLoaded> loaded_;
    std::uint16_t subscribed_ = 0;
    std::uint16_t parent_ = 0;
};

} // namespace kd::fuzz
