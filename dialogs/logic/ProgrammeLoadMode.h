#pragma once
// How a download of programmes started by hand searches the sources, carried
// out on the sources' next-try times (a source whose time lies ahead rests
// during the pass): the fast search leaves them, the thorough search clears
// them all, the search on one site lets only that site run and rests every
// other source for ten days. The times before are kept as the saved
// next-try times, from which the end of the pass restores them.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

class CKdKernel;

class ProgrammeLoadMode {
public:
    enum Mode { Fast = 0, Thorough = 1, OneSite = 2 };
    static constexpr std::time_t kRest = 10 * 86400;

    struct Site {
        std::string title; // Windows-1251
        std::uint32_t id;
    };
    // The sites one may search alone: sources in use, online, with
    // programmes or announcements, in alphabetical order of their titles.
    static std::vector<Site> Sites(const CKdKernel& kernel);

    // False, with nothing changed, for the one-site search without a site.
    static bool Apply(CKdKernel& kernel, Mode mode, std::optional<std::uint32_t> site, std::time_t now);
};
