// A Lexikor article (Windows-1251 as the site sends it) cut into its local
// file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ReviewFuzz.h"
#include "plugins/lexikor/LexikorPages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string page = kd::fuzz::ReceivePage(data, size, false);
    std::string file;
    kd::plugin::FoundPage fields;
    if (kd::plugin::lexikor::CutArticlePage(page, file, fields))
        kd::fuzz::CheckFoundPage(fields, file);
    return 0;
}
