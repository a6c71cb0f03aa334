// The kernel file as the program reads it at start: packed, scrambled or
// plain archive data of the kernel object. A kernel that loads must take the
// start-up calls, and store again to the same bytes after one more load.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<CKdKernel> kernel = CKdKernel::ReadFile(kd::fuzz::WriteInput("Kadrum.krn", data, size));
    if (!kernel)
        return 0;

    std::vector<std::uint16_t> channels;
    for (const auto& channel : kernel->GetChannels())
        channels.push_back(channel->GetId());
    kernel->ApplyConnectionType(0);
    kernel->MarkExpertsToRun(channels, false);
    kernel->HasNewExperts();
    kernel->GetCategoryOneIndex();

    kd::fuzz::CheckKernelStoresAlike(*kernel);
    return 0;
}
