// An Orvelo search answer (Latin-1 as the site sends it) read as the result
// list of "Solaris": the candidates are the list's links on the site's host.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ReviewFuzz.h"
#include "plugins/orvelo/OrveloPages.h"

namespace {

constexpr const char* kHost = "www.orvelo.example";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = kd::fuzz::ReceivePage(data, size, true);
    std::vector<kd::plugin::Candidate> candidates;
    std::string nextPage;
    long entries = 0;
    kd::plugin::orvelo::ParseFilmList(text, "solaris", kd::fuzz::kReviewYear, kHost, candidates, nextPage, entries,
                                      kd::fuzz::QuietLog());
    kd::fuzz::CheckCandidates(candidates, std::string("http://") + kHost + "/cg/avg.dll?p=avg&sql=");
    if (entries < static_cast<long>(candidates.size()))
        kd::fuzz::Fail("a list has fewer entries than candidates");
    if (!nextPage.empty() && nextPage.rfind(std::string("http://") + kHost + "/", 0) != 0)
        kd::fuzz::Fail("the next result page is not on the site's host: " + nextPage);
    return 0;
}
