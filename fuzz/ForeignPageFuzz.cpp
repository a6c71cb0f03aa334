// A page from outside as a pane shows it: what it would fetch or go to by
// itself taken out (HtmlRemoteContent). A cleaned page holds nothing a
// second cleaning would take: the first one read tags, comments and style
// sheets as the second does, and made no new tag of what it left.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/HtmlRemoteContent.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string page(reinterpret_cast<const char*>(data), size);
    HtmlRemoteContent::Remove(page);
    std::string again = page;
    HtmlRemoteContent::Remove(again);
    if (again != page)
        kd::fuzz::Fail("a cleaned page still holds what loads by itself: " + page);
    return 0;
}
