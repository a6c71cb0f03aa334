// A "KADRUM PROGRAM SOLID" listing as the programme job reads it after the
// recognition module converted an XML or binary listing.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ListingFuzzWorld.h"
#include "loading/SolidListingReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static kd::fuzz::ListingFuzzWorld world;
    const std::filesystem::path file = kd::fuzz::WriteInput("listing.txt", data, size);
    ListingContext& context = world.Fresh();
    SolidListingReader(context).Read(file, world.Loaded());
    world.CheckResults();
    return 0;
}
