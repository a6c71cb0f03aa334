/*
 * Four fixed tables bind control names to bits of the criteria word, and Show and Store translate
 * between that word and a vector of states. States are matched to boxes by index alone, so both
 * calls for a page must use the same table. Nothing is kept between calls: the caller passes the
 * word in and takes the new one from Store.
 */
#include "options/logic/CriteriaCheckBoxes.h"

#include "encyclopedia/AutoSelectCriteria.h"

namespace as = AutoSelect;

const std::vector<CriteriaCheckBox>& CriteriaCheckBoxes::Hits()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<CriteriaCheckBox> boxes {
        {"ID_1261", as::kHits}, {"ID_1262", as::kVoted}, {"ID_1320", as::kClassical}};
    return boxes;
}

const std::vector<CriteriaCheckBox>& CriteriaCheckBoxes::Epochs()
{
    static const std::vector<CriteriaCheckBox> boxes {
        {"ID_1265", as::kSilent},           {"ID_1266", as::kBlackWhite},       {"ID_1267", as::kYearsTo1930},
        {"ID_1268", as::kYears1931To1950}, {"ID_1269", as::kYears1951To1970}, {"ID_1270", as::kYears1971To1990},
        {"ID_1271", as::kYearsFrom1991}};
    return boxes;
}

const std::vector<CriteriaCheckBox>& CriteriaCheckBoxes::Cultures()
{
    // The order here is that of the states, not of the control numbers: ID_1279 is at index 3,
    // before ID_1278.
    static const std::vector<CriteriaCheckBox> boxes {
        {"ID_1272", as::kRegionUssr},        {"ID_1273", as::kRegionExUssr},     {"ID_1274", as::kRegionNorthAmerica},
        {"ID_1279", as::kRegionSouthAmerica}, {"ID_1278", as::kRegionAfrica},     {"ID_1277", as::kRegionAsia},
        {"ID_1275", as::kRegionEastEurope},   {"ID_1276", as::kRegionWestEurope}};
    return boxes;
}

const std::vector<CriteriaCheckBox>& CriteriaCheckBoxes::Festivals()
{
    static const std::vector<CriteriaCheckBox> boxes {{"ID_1248", as::kNominations}, {"ID_1249", as::kAllWorks}};
    return boxes;
}

std::vector<bool> CriteriaCheckBoxes::Show(std::span<const CriteriaCheckBox> boxes, std::uint32_t criteria)
{
    std::vector<bool> states;
    for (const CriteriaCheckBox& box : boxes)
        states.push_back((criteria & box.bit) != 0);
    return states;
}

std::uint32_t CriteriaCheckBoxes::Store(std::span<const CriteriaCheckBox> boxes, const std::vector<bool>& states,
                                        std::uint32_t criteria)
{
    // With bits 1 and 2, states true and false turn the word 6 into 5: bit 1 is set, bit 2 cleared
    // and bit 4 kept. Boxes without a state leave their bits unchanged.
    for (std::size_t i = 0; i < boxes.size() && i < states.size(); ++i)
        criteria = states[i] ? (criteria | boxes[i].bit) : (criteria & ~boxes[i].bit);
    return criteria;
}
