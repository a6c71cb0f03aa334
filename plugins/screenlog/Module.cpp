// The Screenlog plug-in's exports.
#include "plugins/screenlog/ScreenlogSite.h"

extern "C" {

KD_EXPORT ModuleInfo* KD_CALL GetDllInfo(void)
{
    return kd::plugin::DllInfoOf<kd::plugin::ScreenlogSite>(reinterpret_cast<const void*>(&GetDllInfo));
}

KD_EXPORT std::int32_t KD_CALL LoadReviews(ReviewRequest* request)
{
    // Passes the address of GetDllInfo, as the other export does, so both templates receive the
    // same address inside this module.
    return kd::plugin::LoadReviewsWith<kd::plugin::ScreenlogSite>(request, reinterpret_cast<const void*>(&GetDllInfo));
}
}
