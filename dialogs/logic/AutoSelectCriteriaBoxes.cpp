/*
 * Maps dialog check boxes to bits of one criteria word through a table of control number, mask,
 * inversion and tab. Reading and writing a box both look up its row and apply the same inversion,
 * so a value set is the value read back. Bits outside the masks in the table are not touched.
 */
#include "dialogs/logic/AutoSelectCriteriaBoxes.h"

#include <algorithm>

#include "encyclopedia/AutoSelectCriteria.h"

namespace {

// Null for a control without a row. The pointer stays valid because it leads into the static table
// of All.
const AutoSelectCriteriaBoxes::Box* Find(int control)
{
    const auto& boxes = AutoSelectCriteriaBoxes::All();
    const auto found = std::find_if(boxes.begin(), boxes.end(), [control](const auto& box) {
        return box.control == control;
    });
    return found == boxes.end() ? nullptr : &*found;
}

} // namespace

const std::vector<AutoSelectCriteriaBoxes::Box>& AutoSelectCriteriaBoxes::All()
{
    using namespace AutoSelect;
    static const std::vector<Box> boxes {
        {1261, kHits, false, true},
        {1262, kVoted, false, true},
        {1320, kClassical, false, true},
        {1265, kSilent, false, true},
        {1266, kBlackWhite, false, true},
        {1267, kYearsTo1930, false, true},
        {1268, kYears1931To1950, false, true},
        {1269, kYears1951To1970, false, true},
        {1270, kYears1971To1990, false, true},
        {1271, kYearsFrom1991, false, true},
        {1272, kRegionUssr, false, true},
        {1273, kRegionExUssr, false, true},
        {1274, kRegionNorthAmerica, false, true},
        {1275, kRegionEastEurope, false, true},
        {1276, kRegionWestEurope, false, true},
        {1277, kRegionAsia, false, true},
        {1278, kRegionAfrica, false, true},
        {1279, kRegionSouthAmerica, false, true},
        {1248, kNominations, false, false},
        {1249, kAllWorks, false, false},
        {1251, kDirectorsKeepLimits, true, false},
        {1252, kMoviesKeepLimits, true, false},
    };
    return boxes;
}

bool AutoSelectCriteriaBoxes::IsChecked(int control) const
{
    const Box* box = Find(control);
    // For an inverted box the comparison flips the result: with the bit of 1251 clear, false !=
    // true gives checked.
    return box != nullptr && ((word_ & box->mask) != 0) != box->inverted;
}

void AutoSelectCriteriaBoxes::SetChecked(int control, bool checked)
{
    const Box* box = Find(control);
    if (box == nullptr)
        return;
    // The counterpart of IsChecked: checking 1251 gives true != true, which is false, so its bit
    // is cleared; checking 1261, which is not inverted, sets its bit.
    if (checked != box->inverted)
        word_ |= box->mask;
    else
        word_ &= ~box->mask;
}

void AutoSelectCriteriaBoxes::SetAllGeneral(bool checked)
{
    // The festival and list options have general false and keep their state.
    for (const Box& box : All())
        if (box.general)
            SetChecked(box.control, checked);
}
