#pragma once
// The review plug-in of the English-language film guide Orvelo: searches
// by the film's original titles with a form, reads up to two result pages
// per title, and cuts the film pages that match by title and year. A search
// that lands on a film page keeps that page (a direct page), processed after
// the candidates without another download. Like the other sites it stops
// at a cancel before each candidate, rather than failing each one after its
// pause.

#include <string>
#include <vector>

#include "plugins/common/PluginModule.h"
#include "plugins/common/ReviewSite.h"

namespace kd::plugin {

class OrveloSite : public ReviewSite {
public:
    static constexpr PluginIdentity kIdentity{"ORVL", "Orvelo", KD_DATA_REVIEWS | KD_DATA_ONLINE, "Orvelo"};
    static SiteSettings Defaults();

    OrveloSite();

protected:
    bool SearchTitle(ReviewSearch& search, const std::string& title, long& entries) override;
    long Chosen() const override { return static_cast<long>(candidates_.size() + directPages_.size()); }
    bool ProcessCandidate(ReviewSearch& search, std::size_t index) override;
    std::size_t DirectPageCount() const override { return directPages_.size(); }
    bool ProcessDirectPage(ReviewSearch& search, std::size_t index) override;

private:
    bool AddReviewPage(ReviewSearch& search, const std::string& page, const std::string& url, bool direct);

    std::vector<std::string> directPages_;
};

} // namespace kd::plugin
