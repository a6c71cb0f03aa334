#include "printing/CKdExportTemplate.h"

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/ProgressSink.h"
#include "core/RecordText.h"
#include "platform/text/StringOps.h"
#include "printing/ExportParams.h"
#include "printing/ExportSelection.h"

namespace {

// Modes from this id on show the encyclopedia's films of each programme.
constexpr std::int32_t kFirstCatalogueMode = 100;
constexpr std::size_t kBufferStep = 1 << 20;

std::string DateText(std::time_t day)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    return kd::Format("%04ld-%02ld-%02ld", static_cast<long>(fields.tm_year) + 1900,
                      static_cast<long>(fields.tm_mon) + 1, static_cast<long>(fields.tm_mday));
}

void Report(ProgressSink* progress, int value)
{
    if (progress != nullptr)
        progress->SetProgress(value);
}

} // namespace

bool CKdExportTemplate::LoadDescription(const std::string& path)
{
    if (!CKdTemplate::LoadDescription(path, "Export"))
        return false;
    fileType_ = DescriptionItem("FileType");
    fileExt_ = DescriptionItem("FileExt");
    localTime_ = DescriptionItem("TimeZone") == "local";
    plainText_ = DescriptionItem("PlainText") == "true";
    return true;
}

bool CKdExportTemplate::Generate(std::ostream& output, const ExportParams& params, bool preview,
                                 ProgressSink* progress)
{
    Report(progress, 50);
    if (!IsXslLoaded() && !LoadXsl())
        return false;
    const std::optional<std::string> text = Transform(BuildXml(params, preview, progress));
    if (!text)
        return false;
    output.write(text->data(), static_cast<std::streamsize>(text->size()));
    output.flush();
    return static_cast<bool>(output);
}

std::string CKdExportTemplate::BuildXml(const ExportParams& params, bool preview, ProgressSink* progress) const
{
    std::string xml;
    xml.reserve(kBufferStep);
    xml += "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n";
    xml += "<Export FirstDay=\"" + DateText(params.FirstDay) + "\" LastDay=\"" + DateText(params.LastDay) +
           kd::Format("\" Mode=\"%ld\">\n", static_cast<long>(params.ModeCode));
    if (params.Base != nullptr && params.Kernel != nullptr) {
        const ExportSelection selection(params);
        const auto& units = params.Base->Units();
        std::size_t total = 0;
        if (progress != nullptr)
            for (const auto& unit : units)
                total += selection.TakesDay(unit->GetDay()) ? 1 : 0;
        CatalogueLookup* catalogue = params.ModeCode >= kFirstCatalogueMode ? params.Catalogue : nullptr;
        std::size_t taken = 0;
        int written = 0;
        for (const auto& unit : units) {
            if (!selection.TakesDay(unit->GetDay()))
                continue;
            if (progress != nullptr)
                progress->SetProgress(50 + static_cast<int>(950 * taken / total));
            ++taken;
            for (CKdTopic* topic : unit->Topics()) {
                if (!selection.Takes(*topic))
                    continue;
                selection.CompleteDerivedData(*topic);
                xml += IndentXml(topic->GetXml(*params.Kernel, params.Base, catalogue, localTime_), 2);
                xml += '\n';
                if (preview && ++written > kPreviewProgrammes)
                    break;
            }
            if (preview && written > kPreviewProgrammes)
                break;
        }
    }
    xml += "</Export>";
    return xml;
}

std::optional<std::string> CKdExportTemplate::Transform(std::string_view exportXml)
{
    if (!IsXslLoaded() && !LoadXsl())
        return std::nullopt;
    return ApplyStyleSheet(exportXml, true);
}
