#pragma once
// The article plug-in of the Russian film encyclopedia Lexikor: searches
// the encyclopedia's cinema section by the film's local titles, picks the
// hits whose titles (and years, where a hit has one) match, and cuts each
// article into a local page with the titles, countries, year and directors
// of its head.

#include <string>
#include <vector>

#include "plugins/common/PluginModule.h"
#include "plugins/common/ReviewSite.h"

namespace kd::plugin {

class LexikorSite : public ReviewSite {
public:
    static constexpr PluginIdentity kIdentity{"LXKR", "Lexikor",
                                              KD_DATA_REVIEWS | KD_DATA_ONLINE | KD_DATA_LOCAL_TITLE,
                                              "Энциклопедия кино"};
    static SiteSettings Defaults();

    LexikorSite();

protected:
    bool SearchTitle(ReviewSearch& search, const std::string& title, long& entries) override;
    bool ProcessCandidate(ReviewSearch& search, std::size_t index) override;
};

} // namespace kd::plugin
