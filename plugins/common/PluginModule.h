#pragma once
// The two exports of a review plug-in, made the same way by each: the
// information record, and LoadReviews running the site with the settings
// found beside the shared object. No exception leaves either.

#include <cstdint>
#include <string>

#include "modules/include/KadrumModule.h"
#include "plugins/common/ReviewSite.h"
#include "plugins/common/SiteSettings.h"

namespace kd::plugin {

// What a plug-in says of itself; texts are UTF-8 in the sources.
struct PluginIdentity {
    const char* id; // four characters
    const char* title;
    std::uint16_t dataTypes;
    const char* description;
};

// The record of GetDllInfo, every text malloc'd; NULL when memory runs out.
ModuleInfo* MakeModuleInfo(const PluginIdentity& identity, const std::string& url) noexcept;

// Site has a default constructor, a static Defaults() and the static
// kIdentity; code is an address inside the plug-in.
template <typename Site>
std::int32_t LoadReviewsWith(ReviewRequest* request, const void* code) noexcept
{
    try {
        if (request == nullptr)
            return KD_RESULT_MISSING;
        Site site;
        return site.Run(*request, Site::kIdentity.title, SiteSettings::ForModule(code, Site::Defaults()));
    } catch (...) {
        return KD_RESULT_ERROR;
    }
}

template <typename Site>
ModuleInfo* DllInfoOf(const void* code) noexcept
{
    try {
        return MakeModuleInfo(Site::kIdentity, "http://" + SiteSettings::ForModule(code, Site::Defaults()).host + "/");
    } catch (...) {
        return nullptr;
    }
}

} // namespace kd::plugin
