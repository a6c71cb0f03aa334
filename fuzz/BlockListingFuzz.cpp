// A "KADRUM PROGRAM BLOCKS" listing as the programme job reads it from the
// incoming folder or from a site page the recognition module read, for an
// expert with conditions on two channels.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ListingFuzzWorld.h"
#include "loading/BlockListingReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static kd::fuzz::ListingFuzzWorld world;
    const std::filesystem::path file = kd::fuzz::WriteInput("listing.txt", data, size);
    int complete = -1;
    ListingContext& context = world.Fresh();
    BlockListingReader(context).Read(file, world.Loaded(), kd::fuzz::ListingFuzzWorld::kConditionsExpert, complete);
    if (complete != 0 && complete != 1)
        kd::fuzz::Fail("the completion is neither 0 nor 1");
    world.CheckResults();
    return 0;
}
