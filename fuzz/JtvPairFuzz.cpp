// A JTV pair of a channel the recognition names, as the programme job
// imports it. One input holds both files: a 16-bit little-endian length,
// the index file of that length (or what is left), then the data file.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ListingFuzzWorld.h"
#include "loading/ChannelRecogniser.h"
#include "loading/JtvImporter.h"

namespace {

// Names every channel as the world's subscribed one.
class OneChannelRecogniser : public ChannelRecogniser {
public:
    explicit OneChannelRecogniser(std::uint16_t channel) : channel_(channel) {}

    std::uint16_t ParseChannel(const std::string&, std::FILE*, const std::vector<std::uint16_t>&) const override
    {
        return channel_;
    }

private:
    std::uint16_t channel_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static kd::fuzz::ListingFuzzWorld world;
    static const OneChannelRecogniser recogniser(world.SubscribedChannel());
    if (size < 2)
        return 0;
    const std::size_t indexSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    const std::filesystem::path index = kd::fuzz::WriteInput("channel.ndx", data + 2, indexSize);
    const std::filesystem::path pdt = kd::fuzz::WriteInput("channel.pdt", data + 2 + indexSize, size - 2 - indexSize);
    ListingContext& context = world.Fresh();
    JtvImporter(context, &recogniser).Import(index, pdt, world.Loaded(), "CHANNEL");
    world.CheckResults();
    return 0;
}
