#pragma once
// The demo kernel as the build makes it from its ini file, for the tests of
// the demo data.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CKdKernel.h"
#include "loading/KernelIniReader.h"
#include "loading/UpdaterLineSink.h"
#include "tools/kernel/OfflineIniHost.h"

namespace kd::test {

inline std::unique_ptr<CKdKernel> DemoKernel()
{
    class QuietSink : public UpdaterLineSink {
    public:
        void Post(std::string) override {}
        void PostEmpty() override {}
    };
    auto kernel = std::make_unique<CKdKernel>();
    std::vector<std::shared_ptr<CKdExpert>> handled;
    QuietSink sink;
    OfflineIniHost host;
    KernelIniReader reader(*kernel, handled, sink, host);
    if (!reader.Read(std::filesystem::path(KADRUM_SOURCE_DIR) / "data/kernel/kadrum.ini"))
        throw std::runtime_error("the demo kernel ini cannot be read");
    return kernel;
}

} // namespace kd::test
