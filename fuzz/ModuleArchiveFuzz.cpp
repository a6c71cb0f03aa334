// An update archive of the maker's server as the update job unpacks it: the
// single file of the kernel ini and logo archives, and the modules staged
// from an expert's archive. A failure leaves nothing in the folder; a file
// extracted carries the digest of its bytes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "loading/ModuleArchive.h"
#include "loading/Sha256Digest.h"
#include "loading/StagedFileDigests.h"
#include "platform/protect/SecretProtector.h"

namespace {

namespace fs = std::filesystem;

const kd::SecretProtector& Protector()
{
    static const kd::SecretProtector protector(kd::fuzz::ScratchFolder() / "secret.key");
    return protector;
}

fs::path EmptyFolder(const char* name)
{
    const fs::path folder = kd::fuzz::ScratchFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void UnzipSingle(std::string_view archive, std::optional<std::string_view> expectedName)
{
    const fs::path folder = EmptyFolder("single");
    const std::optional<ModuleArchive::Extracted> extracted =
        ModuleArchive::UnzipSingleFile(archive, folder, expectedName);
    if (!extracted) {
        if (!fs::is_empty(folder))
            kd::fuzz::Fail("a refused single-file archive left files behind");
        return;
    }
    if (Sha256Digest::OfFile(extracted->file) != extracted->digest)
        kd::fuzz::Fail("the extracted file does not have the digest reported");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view archive(reinterpret_cast<const char*>(data), size);
    UnzipSingle(archive, "kadrum.ini");
    UnzipSingle(archive, std::nullopt);

    const fs::path staged = EmptyFolder("staged");
    StagedFileDigests digests(staged, Protector());
    if (!ModuleArchive::StageModuleFiles(archive, staged, 1710320400, digests) && !fs::is_empty(staged))
        kd::fuzz::Fail("a refused module archive left files behind");
    return 0;
}
