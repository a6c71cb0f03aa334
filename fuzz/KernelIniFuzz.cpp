// The kernel ini file as the update job reads it: checked, then read into a
// kernel that shares the experts of the demo kernel, which then takes the
// download over. The kernels so made must store and load again alike.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "fuzz/FuzzSupport.h"
#include "loading/KernelIniReader.h"
#include "loading/UpdaterLineSink.h"
#include "tools/kernel/OfflineIniHost.h"

namespace {

class DroppedLines : public UpdaterLineSink {
public:
    void Post(std::string) override {}
    void PostEmpty() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = kd::fuzz::WriteInput(KernelIniReader::kFileName, data, size);
    DroppedLines sink;
    if (!KernelIniReader::Check(file, 0, sink))
        return 0;
    const std::unique_ptr<CKdKernel> current = kd::fuzz::ReadDemoKernel();
    CKdKernel downloaded;
    downloaded.AppendExperts(*current);
    std::vector<std::shared_ptr<CKdExpert>> handled;
    OfflineIniHost host;
    if (!KernelIniReader(downloaded, handled, sink, host).Read(file))
        return 0;
    kd::fuzz::CheckKernelStoresAlike(downloaded);
    if (!current->IsEqual(downloaded))
        current->ReplaceWith(downloaded);
    current->TakeWithdrawnExperts();
    kd::fuzz::CheckKernelStoresAlike(*current);
    return 0;
}
