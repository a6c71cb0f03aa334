// The style sheet of an export template, as the export wizard's preview
// runs it: loaded beside the template's description and applied to the
// Export document of the first programmes of the demo database's week,
// under the program's security rules. Its output is cleaned as every
// output is, and the sheet writes no file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/Cp1251.h"
#include "printing/CKdExportTemplate.h"
#include "printing/ExportParams.h"

namespace {

namespace fs = std::filesystem;

// The Export document of the demo database's preview, in the mode with
// announcements.
std::string PreviewDocument()
{
    const std::unique_ptr<CKdKernel> kernel = kd::fuzz::ReadDemoKernel();
    const std::unique_ptr<CKdBase> base = kd::fuzz::ReadDemoDatabase(*kernel);
    if (base->Units().empty())
        kd::fuzz::Fail("the demo database has no programmes");
    ExportParams params;
    params.Base = base.get();
    params.Kernel = kernel.get();
    params.DayChoice = 2;
    const auto [first, last] = std::minmax_element(base->Units().begin(), base->Units().end(),
                                                   [](const auto& a, const auto& b) { return a->GetDay() < b->GetDay(); });
    params.FirstDay = (*first)->GetDay();
    params.LastDay = (*last)->GetDay();
    params.ModeCode = 2;
    return CKdExportTemplate().BuildXml(params, true, nullptr);
}

std::set<fs::path> FilesIn(const fs::path& folder)
{
    std::set<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        files.insert(entry.path());
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string document = PreviewDocument();
    static const std::string description = [] {
        const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Export><Title>T</Title>"
                                 "<Modes><Mode Id=\"2\">M</Mode></Modes></Export>";
        return kd::Utf8ToCp1251(kd::fuzz::WriteInput("template.kdx", reinterpret_cast<const std::uint8_t*>(text.data()),
                                                      text.size())
                                    .string());
    }();
    kd::fuzz::WriteInput("template.xsl", data, size);
    const std::set<fs::path> before = FilesIn(kd::fuzz::ScratchFolder());

    CKdExportTemplate exporter;
    if (!exporter.LoadDescription(description))
        kd::fuzz::Fail("the description of the style sheet's template does not load");
    if (!exporter.LoadXsl())
        return 0;
    const std::optional<std::string> output = exporter.Transform(document);
    if (FilesIn(kd::fuzz::ScratchFolder()) != before)
        kd::fuzz::Fail("a style sheet wrote a file");
    if (output && output->find("\r\n") != std::string::npos)
        kd::fuzz::Fail("a cleaned output holds CR LF");
    return 0;
}
