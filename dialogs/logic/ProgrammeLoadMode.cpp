/*
 * Offers the sources that can be searched alone and turns a chosen search mode into next-try times
 * on the kernel's experts. The ids that Sites returns are what Apply compares with its site
 * argument.
 */
#include "dialogs/logic/ProgrammeLoadMode.h"

#include <algorithm>

#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "platform/text/Cp1251.h"

std::vector<ProgrammeLoadMode::Site> ProgrammeLoadMode::Sites(const CKdKernel& kernel)
{
    std::vector<Site> sites;
    for (const std::shared_ptr<CKdExpert>& expert : kernel.GetExperts()) {
        if (!expert || !expert->IsAllowed())
            continue;
        const std::uint16_t types = expert->GetDataTypes();
        if ((types & KD_DATA_ONLINE) != 0 && (types & (KD_DATA_PROGRAMS | KD_DATA_ANNOUNCES)) != 0)
            sites.push_back({expert->GetTitle(), expert->GetId()});
    }
    std::stable_sort(sites.begin(), sites.end(),
                     [](const Site& a, const Site& b) { return kd::CompareAlphabetical(a.title, b.title) < 0; });
    return sites;
}

bool ProgrammeLoadMode::Apply(CKdKernel& kernel, Mode mode, std::optional<std::uint32_t> site, std::time_t now)
{
    if (mode == Fast)
        return true;
    if (mode == OneSite && !site)
        return false;
    for (const std::shared_ptr<CKdExpert>& expert : kernel.GetExperts()) {
        if (!expert)
            continue;
        // Saved before either branch overwrites it. A second Apply before the saved times are
        // restored would save the 0 or now + kRest set by the first.
        expert->SetStoredNotBefore(expert->GetNotBefore());
        // Thorough ends the test before site is read; for OneSite the check above has made sure it
        // holds a value.
        if (mode == Thorough || expert->GetId() == *site)
            expert->SetNotBefore(0);
        else
            expert->SetNotBefore(now + kRest);
    }
    return true;
}
