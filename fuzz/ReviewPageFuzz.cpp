// A review page a plug-in downloaded, as the review job rewrites it before it
// becomes a file of the database: read from its file, its scripts removed,
// its links made absolute against the page's address, and the pictures and
// style sheets of every other address replaced by references to kept files.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/FileHelpers.h"
#include "fuzz/FuzzSupport.h"
#include "loading/ReviewHtmlRewriter.h"
#include "platform/text/StringOps.h"

namespace {

constexpr const char* kAddress = "http://reviews.example.org/films/review.htm";

// A cleaned page holds nothing a second cleaning would remove: the first
// one read tags and comments as the second does.
void CheckScriptsGone(const std::string& page)
{
    std::string again = page;
    ReviewHtmlRewriter::RemoveScripts(again);
    if (again != page)
        kd::fuzz::Fail("a cleaned page still holds scripts: " + page);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<std::string> page = ReadWholeFile(kd::fuzz::WriteInput("review.htm", data, size));
    if (!page)
        kd::fuzz::Fail("the page cannot be read");
    int number = 0;
    const auto resolve = [&](const std::string& address,
                             ReviewHtmlRewriter::Kind kind) -> std::optional<std::string> {
        // The page's address has a scheme, so every address made of a link has one.
        const std::size_t colon = address.find(':');
        if (colon == std::string::npos || colon == 0 || address.find_first_of("/\\?#") < colon)
            kd::fuzz::Fail("an address of a kept file is not absolute: " + address);
        if (++number % 2 == 0)
            return std::nullopt;
        return kd::Format("\a%03d.%s", number, kind == ReviewHtmlRewriter::Kind::Picture ? "gif" : "css");
    };
    std::string cleaned = *page;
    ReviewHtmlRewriter::RemoveScripts(cleaned);
    CheckScriptsGone(cleaned);
    ReviewHtmlRewriter::Rewrite(*page, kAddress, resolve);
    return 0;
}
