// A site description ("*.kds") as a script expert loads it from the sites
// folder: the head the program reads (identity, capabilities, texts,
// channels) and the parser's time zone.

#include <cstddef>
#include <cstdint>

#include "core/CKdScriptExpert.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/Cp1251.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = kd::Utf8ToCp1251(kd::fuzz::WriteInput("site.kds", data, size).string());
    CKdScriptExpert expert;
    if (!expert.LoadModule(path))
        return 0;
    expert.GetTimeZone();
    expert.GetTitle();
    expert.GetChannels();
    return 0;
}
