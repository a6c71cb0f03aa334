/*
 * Builds the mode lists for the choosers and translates between a mode's id and its line. Once
 * sorted, a line number no longer equals the template's own index, so callers have to go through
 * the id.
 */
#include "printing/TemplateModes.h"

#include <algorithm>

#include "platform/text/Cp1251.h"
#include "printing/CKdTemplate.h"

std::vector<TemplateMode> TemplateModes::Sorted(const CKdTemplate& shown)
{
    std::vector<TemplateMode> modes;
    for (std::size_t i = 0; i < shown.GetModeIds().size(); ++i)
        modes.push_back({shown.GetModeTitles()[i], shown.GetModeIds()[i]});
    // Stable, so modes whose titles differ only in case keep the template's order.
    std::stable_sort(modes.begin(), modes.end(), [](const TemplateMode& a, const TemplateMode& b) {
        return kd::CompareNoCase(a.title, b.title) < 0;
    });
    return modes;
}

std::vector<TemplateMode> TemplateModes::Jtv()
{
    return {{kd::Utf8ToCp1251("Программа телепередач без анонсов"), 0},
            {kd::Utf8ToCp1251("Программа телепередач с анонсами"), 1}};
}

int TemplateModes::FindId(const std::vector<TemplateMode>& modes, std::int32_t id)
{
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

int TemplateModes::Line(const std::vector<TemplateMode>& modes, int wanted)
{
    if (modes.empty())
        return -1;
    // With 3 modes, wanted 2 stays 2, while 3 or -1 becomes 0.
    return wanted >= 0 && static_cast<std::size_t>(wanted) < modes.size() ? wanted : 0;
}
