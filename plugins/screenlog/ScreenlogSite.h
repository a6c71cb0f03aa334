#pragma once
// The review plug-in of the English-language film database Screenlog:
// searches by the film's original titles, reads the title search's list
// (translated titles included), and cuts the film pages that match by
// title and year. The site answers on a search host and a main host.

#include <string>
#include <vector>

#include "plugins/common/PluginModule.h"
#include "plugins/common/ReviewSite.h"

namespace kd::plugin {

class ScreenlogSite : public ReviewSite {
public:
    static constexpr PluginIdentity kIdentity{"SCLG", "Screenlog", KD_DATA_REVIEWS | KD_DATA_ONLINE, "Screenlog"};
    // host: the search host; secondHost: the main host.
    static SiteSettings Defaults();

    ScreenlogSite();

protected:
    bool SearchTitle(ReviewSearch& search, const std::string& title, long& entries) override;
    long Chosen() const override
    {
        return static_cast<long>(directPages_.empty() ? candidates_.size() : directPages_.size());
    }
    bool ProcessCandidate(ReviewSearch& search, std::size_t index) override;
    std::size_t DirectPageCount() const override { return directPages_.size(); }
    bool ProcessDirectPage(ReviewSearch& search, std::size_t index) override;

private:
    bool AddReviewPage(ReviewSearch& search, const std::string& page, std::string url, bool direct);

    std::vector<std::string> directPages_;
};

} // namespace kd::plugin
