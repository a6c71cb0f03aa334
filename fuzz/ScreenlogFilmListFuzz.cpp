// A Screenlog search answer (Latin-1 as the site sends it) read as the
// result list of "Solaris", or as the film page it is when it is no list.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ReviewFuzz.h"
#include "plugins/screenlog/ScreenlogPages.h"

namespace {

constexpr const char* kHost = "search.screenlog.example";
constexpr const char* kMainHost = "www.screenlog.example";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kd::plugin::screenlog;
    const std::string text = kd::fuzz::ReceivePage(data, size, true);
    if (!IsResultList(text)) {
        const std::string address = DirectPageAddress(text, kMainHost);
        if (!address.empty() && address.rfind(std::string("http://") + kMainHost + "/", 0) != 0)
            kd::fuzz::Fail("a direct page's address is not on the main host: " + address);
        return 0;
    }
    std::vector<kd::plugin::Candidate> candidates;
    long entries = 0;
    ParseFilmList(text, "solaris", kd::fuzz::kReviewYear, kHost, candidates, entries, kd::fuzz::QuietLog());
    kd::fuzz::CheckCandidates(candidates, std::string("http://") + kHost + "/title/");
    if (entries < static_cast<long>(candidates.size()))
        kd::fuzz::Fail("a list has fewer entries than candidates");
    return 0;
}
