// A template description from the Export or Covers folder (the program's
// own or one a user copied in), as the template lists read it: the same
// bytes as an export description and as a cover description. What a
// description that loads gives must hold together.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/TemplateChecks.h"
#include "platform/text/Cp1251.h"
#include "printing/CKdCoverTemplate.h"
#include "printing/CKdExportTemplate.h"

namespace {

template <class Template>
void Load(const char* name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = kd::Utf8ToCp1251(kd::fuzz::WriteInput(name, data, size).string());
    Template loaded;
    if (loaded.LoadDescription(path))
        kd::fuzz::CheckTemplateLoaded(loaded, path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Load<CKdExportTemplate>("template.kdx", data, size);
    Load<CKdCoverTemplate>("template.kdd", data, size);
    return 0;
}
