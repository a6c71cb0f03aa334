// The programme database file as the document opens it, with the demo kernel:
// packed, scrambled or plain archive data, the times and the kernel's run
// state. A file that loads must hold the database's invariants, store again
// to the same bytes after one more load, and take the kernel's channels.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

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

// The database stored and loaded again; a database that does not load
// once stored fails.
std::unique_ptr<CKdBase> StoredAndLoaded(const CKdBase& base)
{
    try {
        return kd::test::LoadObject<CKdBase>(kd::test::StoreObjects(&base), DatabaseFile::Registry());
    } catch (const std::exception& error) {
        kd::fuzz::Fail(std::string("a stored database does not load: ") + error.what());
    }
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
    // Before the channels are synchronised: that sets flags the file keeps
    // and a load clears.
    if (kd::test::StoreObjects(StoredAndLoaded(*base).get()) != kd::test::StoreObjects(base.get()))
        kd::fuzz::Fail("a stored database stores other bytes once loaded");

    runState.ApplyTo(*kernel);
    if (base->KnowsAllChannels(kernel->GetChannels()))
        base->SyncLocales(kernel->GetChannels());
    CheckInvariants(*base, "channels synchronised");
    StoredAndLoaded(*base);
    return 0;
}
