/*
 * Picks an expert's log folder by its dynamic type; an expert that is neither a script nor a
 * binary one gets a default-constructed log.
 */
#include "loading/ListingContext.h"

#include "core/CKdBinaryExpert.h"
#include "core/CKdScriptExpert.h"

ExpertRunLog ListingContext::OpenExpertLog(const CKdExpert& expert) const
{
    const bool script = dynamic_cast<const CKdScriptExpert*>(&expert) != nullptr;
    const bool library = dynamic_cast<const CKdBinaryExpert*>(&expert) != nullptr;
    if (!script && !library)
        return {};
    return ExpertRunLog(expert.GetLogSwitch() != 0, script ? sitesFolder : libsFolder, expert.GetModuleName());
}
