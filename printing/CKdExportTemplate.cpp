/*
 * Writes the selected programmes as an Export document and transforms it with the template's style
 * sheet. WriteXml makes the document in pieces and hands them to a callback; BuildXml joins them
 * into a text, while BuildDocument feeds them to a tree builder. Generate goes the tree way, then
 * cleans the result and writes it to a stream. BuildDocument and Transform can also be called
 * separately, so the model can be read at one time and the transformation done later.
 */
#include "printing/CKdExportTemplate.h"

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/ProgressSink.h"
#include "core/RecordText.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlDocumentBuilder.h"
#include "printing/ExportParams.h"
#include "printing/ExportSelection.h"

namespace {

// The text grows in steps of this much.
constexpr std::size_t kBufferStep = 1 << 20;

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
    // Only the exact texts "local" and "true" switch these on; a missing or differently spelled
    // item leaves them off.
    localTime_ = DescriptionItem("TimeZone") == "local";
    plainText_ = DescriptionItem("PlainText") == "true";
    return true;
}

bool CKdExportTemplate::Generate(std::ostream& output, const ExportParams& params, bool preview,
                                 ProgressSink* progress)
{
    Report(progress, 50);
    // The sheet is loaded before the document is built, so a template without a usable sheet fails
    // before the costly work.
    if (!IsXslLoaded() && !LoadXsl())
        return false;
    kd::XmlDocument document = BuildDocument(params, preview, progress);
    const std::optional<kd::XslResultTree> result = Transform(document);
    // Both a failed transformation and a result that yields no text end up as an empty optional,
    // so one test below covers them.
    std::optional<std::string> text = result ? result->Text() : std::nullopt;
    if (!text)
        return false;
    const std::string cleaned = CleanOutput(std::move(*text), true);
    if (cleaned.empty())
        return false;
    output.write(cleaned.data(), static_cast<std::streamsize>(cleaned.size()));
    output.flush();
    return static_cast<bool>(output);
}

std::string CKdExportTemplate::BuildXml(const ExportParams& params, bool preview, ProgressSink* progress) const
{
    std::string xml;
    xml.reserve(kBufferStep);
    WriteXml(params, preview, progress, [&xml](std::string_view piece) { xml += piece; });
    return xml;
}

// The builder takes each piece as it is written, so the whole text is never held in memory beside
// the tree. Finish must come after the last piece. Failure is not reported here; Transform checks
// IsLoaded.
kd::XmlDocument CKdExportTemplate::BuildDocument(const ExportParams& params, bool preview,
                                                 ProgressSink* progress) const
{
    kd::XmlDocumentBuilder builder;
    WriteXml(params, preview, progress, [&builder](std::string_view piece) { builder.Append(piece); });
    kd::XmlDocument document;
    builder.Finish(document);
    return document;
}

void CKdExportTemplate::WriteXml(const ExportParams& params, bool preview, ProgressSink* progress,
                                 const std::function<void(std::string_view)>& write) const
{
    write("<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n");
    write("<Export FirstDay=\"" + DayText(params.FirstDay) + "\" LastDay=\"" + DayText(params.LastDay) +
          kd::Format("\" Mode=\"%ld\">\n", static_cast<long>(params.ModeCode)));
    // Without a database or kernel the result is still a well-formed Export element, only with no
    // programmes.
    if (params.Base != nullptr && params.Kernel != nullptr) {
        const ExportSelection selection(params);
        const auto& units = params.Base->Units();
        // Counted only when someone watches the progress, which spares a pass over the days
        // otherwise.
        const std::size_t total = progress != nullptr ? selection.CountDays(*params.Base) : 0;
        CatalogueLookup* catalogue = params.ModeCode >= kFirstCatalogueMode ? params.Catalogue : nullptr;
        std::size_t taken = 0;
        int written = 0;
        std::string piece;
        for (const auto& unit : units) {
            if (!selection.TakesDay(unit->GetDay()))
                continue;
            // Goes from 50, where Generate starts, towards 1000: with 2 of 4 days done it is 50 +
            // 950 * 2 / 4 = 525. It relies on CountDays counting the days TakesDay accepts, since
            // a total of 0 would divide by zero.
            if (progress != nullptr)
                progress->SetProgress(50 + static_cast<int>(950 * taken / total));
            ++taken;
            for (CKdTopic* topic : unit->Topics()) {
                if (!selection.Takes(*topic))
                    continue;
                selection.CompleteDerivedData(*topic);
                piece.clear();
                AppendIndentedXml(piece, topic->GetXml(*params.Kernel, params.Base, catalogue, localTime_), 2);
                piece += '\n';
                write(piece);
                if (preview && ++written > kPreviewProgrammes)
                    break;
            }
            // The break above leaves only the loop over one unit's programmes; this one ends the
            // loop over the units too.
            if (preview && written > kPreviewProgrammes)
                break;
        }
    }
    // Reached after an early end of a preview as well, so the document is always closed.
    write("</Export>");
}

// Works on a finished text, while the overload below takes a tree and returns a result tree, which
// its caller still has to turn into text and clean.
std::optional<std::string> CKdExportTemplate::Transform(std::string_view exportXml)
{
    if (!IsXslLoaded() && !LoadXsl())
        return std::nullopt;
    return ApplyStyleSheet(exportXml, true);
}

std::optional<kd::XslResultTree> CKdExportTemplate::Transform(kd::XmlDocument& document)
{
    // The document is tested first, so one that could not be built does not cause the sheet to be
    // loaded.
    if (!document.IsLoaded() || (!IsXslLoaded() && !LoadXsl()))
        return std::nullopt;
    return ApplyStyleSheet(document);
}
