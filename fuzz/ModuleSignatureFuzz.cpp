// The detached signature file of a server archive: a text that parses is
// exactly the text its fields write.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "loading/ModuleSignatureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<ModuleSignatureFile> parsed = ModuleSignatureFile::Parse(text);
    if (parsed && parsed->Write() != text)
        kd::fuzz::Fail("a signature file parses but writes another text");
    return 0;
}
