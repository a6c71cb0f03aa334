/*
 * Turns a year or region group into its permission bit and checks a film's flags against the
 * permissions of a criteria word.
 */
#include "encyclopedia/AutoSelectCriteria.h"

#include "encyclopedia/CatalogueFlags.h"

std::uint32_t AutoSelect::EpochBit(int year)
{
    if (year <= 0)
        return 0;
    if (year <= 1930)
        return kYearsTo1930;
    if (year <= 1950)
        return kYears1931To1950;
    if (year <= 1970)
        return kYears1951To1970;
    if (year <= 1990)
        return kYears1971To1990;
    return kYearsFrom1991;
}

std::uint32_t AutoSelect::RegionBit(int group)
{
    // Group 1 gives 0x200 and group 8 gives 0x200 << 7 = 0x10000, kRegionWestEurope.
    return group >= 1 && group <= 8 ? kRegionUssr << (group - 1) : 0;
}

bool CheckMovieLimits(std::uint32_t flags, std::uint32_t criteria)
{
    using namespace MovieFlag;
    // A film whose colour is not known passes.
    if (!(criteria & AutoSelect::kBlackWhite) && (flags & kColourKnown) && !(flags & kColour))
        return false;
    if (!(criteria & AutoSelect::kSilent) && (flags & kSoundKnown) && !(flags & kSound))
        return false;
    // Any epoch or region bit of the film without its permission remains and fails it; a film with
    // no such bits passes.
    return (flags & AutoSelect::kEpochsAndRegions & ~criteria) == 0;
}
