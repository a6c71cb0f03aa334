// A template description from the Export or Covers folder (the program's
// own or one a user copied in), as the template lists read it: the same
// bytes as an export description and as a cover description. What a
// description that loads gives must hold together.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/text/Cp1251.h"
#include "printing/CKdCoverTemplate.h"
#include "printing/CKdExportTemplate.h"

namespace {

void CheckLoaded(const CKdTemplate& loaded, const std::string& path)
{
    const auto& ids = loaded.GetModeIds();
    if (ids.size() != loaded.GetModeTitles().size())
        kd::fuzz::Fail("the modes' titles and ids differ in number");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0)
            kd::fuzz::Fail("a mode of id 0 is accepted");
        const int found = loaded.FindMode(ids[i]);
        if (found < 0 || static_cast<std::size_t>(found) > i || ids[static_cast<std::size_t>(found)] != ids[i])
            kd::fuzz::Fail("a mode is not found by its id");
    }
    if (loaded.GetXslPath() != path.substr(0, path.rfind('.')) + ".xsl")
        kd::fuzz::Fail("the style sheet's path is not the description's with its extension replaced");
}

template <class Template>
void Load(const char* name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = kd::Utf8ToCp1251(kd::fuzz::WriteInput(name, data, size).string());
    Template loaded;
    if (loaded.LoadDescription(path))
        CheckLoaded(loaded, path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Load<CKdExportTemplate>("template.kdx", data, size);
    Load<CKdCoverTemplate>("template.kdd", data, size);
    return 0;
}
