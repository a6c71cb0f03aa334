// The Lexikor plug-in's exports.
#include "plugins/lexikor/LexikorSite.h"

extern "C" {

// The address of this function lies inside the module and is handed on; LoadReviews uses it too,
// so both exports name one module.
KD_EXPORT ModuleInfo* KD_CALL GetDllInfo(void)
{
    return kd::plugin::DllInfoOf<kd::plugin::LexikorSite>(reinterpret_cast<const void*>(&GetDllInfo));
}

KD_EXPORT std::int32_t KD_CALL LoadReviews(ReviewRequest* request)
{
    return kd::plugin::LoadReviewsWith<kd::plugin::LexikorSite>(request, reinterpret_cast<const void*>(&GetDllInfo));
}
}
