// A site description with the parser dialect and a page it reads, joined by
// a zero byte: the description is what the maker's server sends, the page
// what anyone on the way may, and the patterns are the description's own.
// The recognition module reads the page through them (LoadFromBuffer) in
// time linear in the page, and a listing it writes keeps the layout.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/CKdScriptExpert.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecognitionModule.h"
#include "loading/BlockListingReader.h"
#include "platform/text/Cp1251.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string logFolder = kd::Utf8ToCp1251((kd::fuzz::ScratchFolder() / "").string());
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    if (zero == std::string::npos)
        return 0;
    const std::string site = input.substr(0, zero);
    const std::string page = input.substr(zero + 1);
    const auto path = kd::fuzz::WriteInput("site.kds", reinterpret_cast<const std::uint8_t*>(site.data()), site.size());
    CKdScriptExpert expert("site.kds", "", 1, 1, 0, 0);
    if (!expert.LoadModule(kd::Utf8ToCp1251(path.string())))
        return 0;
    // The log and the file of unknown channels would grow with every run.
    expert.SetLogSwitch(0);
    const auto output = kd::fuzz::ScratchFolder() / "site.blocks";
    std::filesystem::remove(output);
    if (expert.RecogniseFile(&kd::fuzz::RecognitionModule(), page.c_str(), kd::Utf8ToCp1251(output.string()),
                             logFolder, {}) == KD_RESULT_SUCCESS)
        kd::fuzz::CheckListingLayout(output, BlockListingReader::kFormatLine);
    return 0;
}
