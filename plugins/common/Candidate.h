#pragma once
// A page a site's result list offers for the film: its address (or the
// path or query text the site's page is asked by), its title in upper
// case, its year (0 unknown) and, where a site has several, the kind of page.

#include <cstdint>
#include <string>
#include <vector>

namespace kd::plugin {

struct Candidate {
    std::string url;
    std::string title;
    std::uint32_t year = 0;
    int kind = 0;
};

// Whether a candidate of that address is already there.
inline bool HasCandidate(const std::vector<Candidate>& candidates, const std::string& url)
{
    for (const Candidate& candidate : candidates)
        if (candidate.url == url)
            return true;
    return false;
}

} // namespace kd::plugin
