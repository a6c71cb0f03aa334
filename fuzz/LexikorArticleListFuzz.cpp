// A Lexikor search result page (Windows-1251 as the site sends it) read for
// "Солярис": the candidates are article numbers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/ReviewFuzz.h"
#include "plugins/common/PageText.h"
#include "plugins/lexikor/LexikorPages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kd::plugin::lexikor;
    static const std::string query = [] {
        std::uint32_t none = 0;
        return NormalizeRussianTitle(kd::plugin::T("Солярис"), false, none);
    }();
    const std::string page = kd::fuzz::ReceivePage(data, size, false);
    std::vector<kd::plugin::Candidate> candidates;
    long entries = 0;
    ParseArticleList(page, query, kd::fuzz::kReviewYear, candidates, entries, kd::fuzz::QuietLog());
    kd::fuzz::CheckCandidates(candidates, "topicnumber=");
    return 0;
}
