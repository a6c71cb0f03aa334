#pragma once
// What any template description that loads must give: modes with ids and
// titles that are found by their ids, and the style sheet beside the
// description.

#include <cstddef>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "printing/CKdTemplate.h"

namespace kd::fuzz {

inline void CheckTemplateLoaded(const CKdTemplate& loaded, const std::string& path)
{
    const auto& ids = loaded.GetModeIds();
    if (ids.size() != loaded.GetModeTitles().size())
        Fail("the modes' titles and ids differ in number");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0)
            Fail("a mode of id 0 is accepted");
        const int found = loaded.FindMode(ids[i]);
        if (found < 0 || static_cast<std::size_t>(found) > i || ids[static_cast<std::size_t>(found)] != ids[i])
            Fail("a mode is not found by its id");
    }
    if (loaded.GetXslPath() != path.substr(0, path.rfind('.')) + ".xsl")
        Fail("the style sheet's path is not the description's with its extension replaced");
}

} // namespace kd::fuzz
