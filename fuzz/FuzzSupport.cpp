/*
 * Prepares the process once before the first input, then gives the targets their files, demo
 * objects and checks. Inputs pass through the scratch folder, because the readers under test take
 * paths. The demo loaders and the store check turn a failed load into Fail, which ends the
 * process, so their callers get a loaded object or nothing.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "core/KernelClasses.h"
#include "core/ShowMessageBox.h"
#include "core/TvDate.h"
#include "platform/archive/SerialRegistry.h"
#include "tests/core/RecordArchive.h"
#include "tests/support/TempFolder.h"

namespace kd::fuzz {

// Wednesday 2024-03-13 12:00 in Moscow: no run depends on the day it runs.
constexpr std::time_t kFixedNow = 1710320400;

const std::filesystem::path& ScratchFolder()
{
    // Built on the first call and shared by later ones, so files from earlier runs stay unless
    // overwritten or removed.
    static const kd::test::TempFolder folder("kadrum-fuzz");
    return folder.Path();
}

std::filesystem::path WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = ScratchFolder() / name;
    // Truncation matters because names recur: a 10-byte input after a 50-byte one must not keep
    // the old tail. A subfolder in the name must already exist, as opening creates none.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        throw std::runtime_error("cannot write the input " + file.string());
    return file;
}

std::unique_ptr<CKdKernel> ReadDemoKernel()
{
    std::unique_ptr<CKdKernel> kernel = CKdKernel::ReadFile(KADRUM_FUZZ_DATA_DIR "/Kadrum.krn");
    if (!kernel)
        Fail("the demo kernel " KADRUM_FUZZ_DATA_DIR "/Kadrum.krn cannot be read");
    return kernel;
}

std::unique_ptr<CKdBase> ReadDemoDatabase(CKdKernel& kernel)
{
    DatabaseFile::Times times;
    try {
        return DatabaseFile(&kernel).Load(KADRUM_FUZZ_DATA_DIR "/Databases/Demo.kdm", times, nullptr);
    } catch (const std::exception& error) {
        // Fail does not return, so this path needs no return value.
        Fail(std::string("the demo database cannot be read: ") + error.what());
    }
}

void CheckKernelStoresAlike(const CKdKernel& kernel)
{
    kd::SerialRegistry registry;
    RegisterKernelClasses(registry);
    const kd::test::Bytes stored = kd::test::StoreObjects(&kernel);
    std::unique_ptr<CKdKernel> again;
    try {
        again = kd::test::LoadObject<CKdKernel>(stored, registry);
    } catch (const std::exception& error) {
        Fail(std::string("a stored kernel does not load: ") + error.what());
    }
    // The null test comes first, since the second store dereferences the loaded kernel.
    if (!again || kd::test::StoreObjects(again.get()) != stored)
        Fail("a stored kernel stores other bytes once loaded");
}

void Fail(std::string_view what)
{
    // The precision bounds the print, as a string_view need not end in a zero byte.
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace kd::fuzz

// The zone is Europe/Moscow and the clock a fixed moment; message boxes
// answer as closed ones without printing.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ::setenv("TZ", "Europe/Moscow", 1);
    ::tzset();
    SetClock([] { return kd::fuzz::kFixedNow; });
    InstallMessageBoxHandler([](const std::string&, unsigned) { return kIdCancel; });
    return 0;
}
