// An incoming page or text file as the text step of the recognition takes
// it: the text without HTML, its code page and its conversion to
// Windows-1251. Every readable file gives a text; a recognised page
// converts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "loading/IncomingText.h"
#include "platform/archive/DiskFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    const fs::path source = kd::fuzz::WriteInput("page.htm", data, size);
    const fs::path prepared = kd::fuzz::ScratchFolder() / "prepared.txt";
    const fs::path converted = kd::fuzz::ScratchFolder() / "converted.txt";
    if (!PrepareText(source, prepared))
        kd::fuzz::Fail("a readable file gives no text");
    const std::vector<std::uint8_t> text = kd::DiskFile::ReadAll(prepared);
    if (std::find(text.begin(), text.end(), 0) != text.end())
        kd::fuzz::Fail("the text holds a zero byte");
    const IncomingCodePage page = DetectCodePage(prepared);
    // The page is judged by the first 32 KB; a text that begins as the
    // UTF-8 declaration does is UTF-8.
    const auto sampleEnd = text.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(text.size(), 0x8000));
    const bool high = std::any_of(text.begin(), sampleEnd, [](std::uint8_t c) { return c > 0x7F; });
    if (high ? page == IncomingCodePage::Ascii
             : page != IncomingCodePage::Ascii && page != IncomingCodePage::Utf8)
        kd::fuzz::Fail("a text is ASCII unless it holds a byte above 0x7F");
    if (page != IncomingCodePage::Unrecognised && !ConvertCodePage(prepared, converted, page))
        kd::fuzz::Fail("a recognised text does not convert");
    return 0;
}
