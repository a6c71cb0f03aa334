/*
 * Swaps the one loaded array through a single pointer that owns nothing.
 */
#include "encyclopedia/SolidArrayResidence.h"

SolidArrayResidence::Member* SolidArrayResidence::resident_ = nullptr;

std::mutex& SolidArrayResidence::Lock()
{
    static std::mutex lock;
    return lock;
}

void SolidArrayResidence::MakeResident(Member& member)
{
    if (resident_ && resident_ != &member)
        resident_->DropObjects();
    resident_ = &member;
}

// A member must leave before it is destroyed, or resident_ would dangle.
void SolidArrayResidence::Leave(Member& member)
{
    if (resident_ == &member)
        resident_ = nullptr;
}
