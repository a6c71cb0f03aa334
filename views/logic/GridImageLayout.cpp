/*
 * Builds once, on first use, the list of resource numbers whose positions are the entry numbers
 * the header's formulas yield.
 */
#include "views/logic/GridImageLayout.h"

namespace {

void AddRange(std::vector<int>& list, int first, int last)
{
    for (int number = first; number <= last; ++number)
        list.push_back(number);
}

} // namespace

const std::vector<int>& GridImageLayout::SmallResources()
{
    static const std::vector<int> resources = [] {
        std::vector<int> list {165, 166, 167, 168, 170, 206};
        AddRange(list, 179, 183);
        list.insert(list.end(), {220, 10029, 10078, 10055, 10054, 10053, 10052, 10050, 10051});
        AddRange(list, 5001, 5022);
        // Starts at entry 42 after 6 + 5 + 9 + 22 numbers, matching Country(1).
        AddRange(list, 251, 476);
        AddRange(list, 10081, 10624);
        list.insert(list.end(), {11197, 11195, 11196});
        return list;
    }();
    return resources;
}
