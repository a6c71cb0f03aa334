#pragma once
// The review plug-in of the Russian home-video review site Kinorev:
// searches by the film's local titles, follows the result pages, and cuts
// every review card (film, release or DVD release) whose title matches and
// whose year fits into a page of its own frame.

#include <string>
#include <vector>

#include "plugins/common/PluginModule.h"
#include "plugins/common/ReviewSite.h"

namespace kd::plugin {

class KinorevSite : public ReviewSite {
public:
    static constexpr PluginIdentity kIdentity{"KNRV", "Kinorev",
                                              KD_DATA_REVIEWS | KD_DATA_ONLINE | KD_DATA_LOCAL_TITLE,
                                              "Энциклопедия домашнего кино"};
    // The result pages one title search reads at most: the pages link to
    // further pages, and nothing else would end a chain that runs in a
    // circle.
    static constexpr std::size_t kPageLimit = 20;
    static SiteSettings Defaults();

    KinorevSite();

protected:
    bool SearchTitle(ReviewSearch& search, const std::string& title, long& entries) override;
    bool ProcessCandidate(ReviewSearch& search, std::size_t index) override;
};

} // namespace kd::plugin
