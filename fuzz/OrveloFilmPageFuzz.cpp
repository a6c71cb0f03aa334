// An Orvelo film page (Latin-1 as the site sends it) cut into its local
// file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ReviewFuzz.h"
#include "plugins/orvelo/OrveloPages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string page = kd::fuzz::ReceivePage(data, size, true);
    std::string file;
    kd::plugin::FoundPage fields;
    if (kd::plugin::orvelo::CutFilmPage(page, "www.orvelo.example", file, fields))
        kd::fuzz::CheckFoundPage(fields, file);
    return 0;
}
