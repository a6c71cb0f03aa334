// A Kinorev card page (Windows-1251 as the site sends it) cut into its
// local file as a card of each kind.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ReviewFuzz.h"
#include "plugins/kinorev/KinorevPages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kd::plugin::kinorev;
    const std::string page = kd::fuzz::ReceivePage(data, size, false);
    for (const int kind : {kFilmCard, kReleaseCard, kDvdCard}) {
        std::string file;
        kd::plugin::FoundPage fields;
        if (CutReviewCard(page, kind, file, fields))
            kd::fuzz::CheckFoundPage(fields, file);
    }
    return 0;
}
