// The programme database file as the document opens it, with the demo kernel:
// packed, scrambled or plain archive data, the times and the kernel's run
// state. A file that loads must hold the database's invariants, take the
// kernel's channels and store again to the same bytes after one more load.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "fuzz/FuzzSupport.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/core/RecordArchive.h"

namespace {

void CheckInvariants(const CKdBase& base, const char* when)
{
    const std::string broken = kd::test::FindBrokenInvariant(base);
    if (!broken.empty())
        kd::fuzz::Fail(std::string(when) + ": " + broken);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = kd::fuzz::WriteInput("input.kdm", data, size);
    const std::unique_ptr<CKdKernel> kernel = kd::fuzz::ReadDemoKernel();
    DatabaseFile::Times times;
    DatabaseFile::RunState runState;
    std::unique_ptr<CKdBase> base;
    try {
        base = DatabaseFile(kernel.get()).Load(file, times, &runState);
    } catch (const std::exception&) {
        return 0;
    }
    CheckInvariants(*base, "loaded");
    runState.ApplyTo(*kernel);
    if (base->KnowsAllChannels(kernel->GetChannels()))
        base->SyncLocales(kernel->GetChannels());
    CheckInvariants(*base, "channels synchronised");

    const kd::test::Bytes stored = kd::test::StoreObjects(base.get());
    std::unique_ptr<CKdBase> again;
    try {
        again = kd::test::LoadObject<CKdBase>(stored, DatabaseFile::Registry());
    } catch (const std::exception& error) {
        kd::fuzz::Fail(std::string("a stored database does not load: ") + error.what());
    }
    if (kd::test::StoreObjects(again.get()) != stored)
        kd::fuzz::Fail("a stored database stores other bytes once loaded");
    return 0;
}
