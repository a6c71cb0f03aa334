// A Kinorev result page (Windows-1251 as the site sends it) read for
// "Солярис": the candidates are card links, the further result pages paths
// on the site's host.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ReviewFuzz.h"
#include "plugins/common/PageText.h"
#include "plugins/kinorev/KinorevPages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string query = kd::plugin::T("солярис");
    const std::string page = kd::fuzz::ReceivePage(data, size, false);
    std::vector<kd::plugin::Candidate> candidates;
    std::vector<std::string> queue;
    long entries = 0;
    kd::plugin::kinorev::ParseReviewList(page, query, kd::fuzz::kReviewYear, candidates, queue, entries,
                                         kd::fuzz::QuietLog());
    kd::fuzz::CheckCandidates(candidates, "");
    if (entries < static_cast<long>(candidates.size()))
        kd::fuzz::Fail("a list has fewer entries than candidates");
    for (const kd::plugin::Candidate& candidate : candidates)
        if (candidate.kind != kd::plugin::kinorev::CardKindOf(candidate.url))
            kd::fuzz::Fail("a candidate's kind is not its link's: " + candidate.url);
    for (const std::string& path : queue)
        if (path.empty() || path.front() != '/')
            kd::fuzz::Fail("a further result page is not a path on the site's host: " + path);
    return 0;
}
