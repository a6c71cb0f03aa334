// The Kinorev plug-in's exports.
#include "plugins/kinorev/KinorevSite.h"

extern "C" {

// Passes its own address, which lies inside this module; LoadReviews passes the same one, so both
// calls name the same module.
KD_EXPORT ModuleInfo* KD_CALL GetDllInfo(void)
{
    return kd::plugin::DllInfoOf<kd::plugin::KinorevSite>(reinterpret_cast<const void*>(&GetDllInfo));
}

KD_EXPORT std::int32_t KD_CALL LoadReviews(ReviewRequest* request)
{
    return kd::plugin::LoadReviewsWith<kd::plugin::KinorevSite>(request, reinterpret_cast<const void*>(&GetDllInfo));
}
}
