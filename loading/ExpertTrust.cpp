/*
 * Notes once, at construction, the ids of experts whose GetReliable is 0 and answers by searching
 * that list, so later changes to an expert are not seen.
 */
#include "loading/ExpertTrust.h"

#include <algorithm>

#include "core/CKdKernel.h"

ExpertTrust::ExpertTrust(const CKdKernel& kernel)
{
    for (const auto& expert : kernel.GetExperts()) {
        if (expert != nullptr && expert->GetReliable() == 0)
            unreliable_.push_back(expert->GetId());
    }
}

bool ExpertTrust::IsUnreliable(std::uint32_t expertId) const
{
    return std::find(unreliable_.begin(), unreliable_.end(), expertId) != unreliable_.end();
}
