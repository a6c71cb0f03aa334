#pragma once
// What the fuzz targets share: the setting-up of the process (time zone,
// clock, quiet message boxes; LLVMFuzzerInitialize is defined here for every
// target), a scratch folder for inputs the program reads as files, the demo
// kernel and database the build made, and the report of a broken property.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

class CKdBase;
class CKdKernel;

namespace kd::fuzz {

// A folder of this process below the temporary folder, removed at exit.
const std::filesystem::path& ScratchFolder();

// Writes the input to the scratch folder under the name and returns the path.
std::filesystem::path WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size);

// A fresh copy of the demo kernel of the build's data folder.
std::unique_ptr<CKdKernel> ReadDemoKernel();

// The demo database of the build's data folder, read with the kernel.
std::unique_ptr<CKdBase> ReadDemoDatabase(CKdKernel& kernel);

// Fails unless the kernel, stored, loads again and stores the same bytes.
void CheckKernelStoresAlike(const CKdKernel& kernel);

// A property the target checks does not hold: prints it and aborts, so that
// libFuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what);

} // namespace kd::fuzz
