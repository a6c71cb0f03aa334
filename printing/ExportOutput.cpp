/*
 * Produces the files of a run and reports each failure as a line added to the caller's problems,
 * together with a false result. WriteExport builds the document and passes it to
 * WriteThroughTemplate, which streams the style sheet's result through a cleaner into a replacing
 * file. WriteCover generates its text in memory and stores it with Replace. WriteJtv leaves the
 * work to ExportJtv.
 */
#include "printing/ExportOutput.h"

#include <optional>
#include <sstream>

#include "platform/archive/FileException.h"
#include "platform/archive/ReplacingFile.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlDocument.h"
#include "printing/CKdCoverTemplate.h"
#include "printing/CKdExportTemplate.h"
#include "printing/CleanedOutput.h"
#include "printing/CoverParams.h"
#include "printing/ExportFile.h"
#include "printing/ExportParams.h"
#include "printing/JtvExport.h"

namespace {

std::string NoText(const CKdTemplate& used, const std::string& path)
{
    return kd::Format(kd::Utf8ToCp1251("Ошибка: Шаблон %s не дал текста для файла %s.").c_str(),
                      used.GetXslPath().c_str(), path.c_str());
}

} // namespace

void ExportOutput::NotWritten(const std::string& path, const std::string& error, std::vector<std::string>& problems)
{
    problems.push_back(
        kd::Format(kd::Utf8ToCp1251("Ошибка: Файл %s не записан (%s).").c_str(), path.c_str(), error.c_str()));
}

bool ExportOutput::Replace(const std::string& path, std::string_view text, std::vector<std::string>& problems)
{
    std::string error;
    if (ExportFile::Replace(path, text, error))
        return true;
    NotWritten(path, error, problems);
    return false;
}

bool ExportOutput::WriteThroughTemplate(CKdExportTemplate& exportTemplate, kd::XmlDocument& exportDocument,
                                        const std::string& path, std::vector<std::string>& problems)
{
    // The transformation runs before the file is opened, so a style sheet that fails makes neither
    // a folder nor a temporary file.
    const std::optional<kd::XslResultTree> result = exportTemplate.Transform(exportDocument);
    if (!result) {
        problems.push_back(NoText(exportTemplate, path));
        return false;
    }
    std::string error;
    std::optional<kd::ReplacingFile> opened = ExportFile::Open(path, error);
    if (!opened) {
        NotWritten(path, error, problems);
        return false;
    }
    kd::ReplacingFile& file = *opened;
    try {
        // The libraries call the writers: a failure must not leave them as
        // an exception.
        std::optional<kd::FileException> failure;
        // The writer keeps the exception in `failure` and returns false instead, which tells the
        // caller of the writer that the bytes were refused.
        CleanedOutput cleaned(
            [&file, &failure](std::string_view bytes) {
                try {
                    file.Write(bytes);
                    return true;
                } catch (const kd::FileException& refused) {
                    failure = refused;
                    return false;
                }
            },
            true);
        // Finish is called only when the whole result was written; a failed write skips it.
        const bool made = result->Write([&cleaned](std::string_view bytes) { return cleaned.Write(bytes); }) &&
                          cleaned.Finish();
        // Back outside the library's calls the stored exception can be thrown again. This has to
        // come before the test for empty output, or a full disk would be reported as a template
        // that gave no text.
        if (failure)
            throw *failure;
        bool empty = !made || cleaned.Written() == 0;
        // Some output can be cleaned only as a whole. What was written so far is then read back,
        // cleaned in memory and written again from the start of the emptied file. That cleaning
        // may leave nothing, so `empty` is worked out anew.
        if (made && cleaned.NeedsWholeText()) {
            const std::string whole = CKdTemplate::CleanOutput(file.ReadBack(), true);
            file.Truncate();
            file.Write(whole);
            empty = whole.empty();
        }
        // Returning without Commit keeps the output of an earlier run in place.
        if (empty) {
            problems.push_back(NoText(exportTemplate, path));
            return false;
        }
        file.Commit();
        return true;
    } catch (const kd::FileException& failure) {
        NotWritten(path, ExportFile::Reason(failure), problems);
        return false;
    }
}

bool ExportOutput::WriteExport(const ExportParams& params, ProgressSink* progress, std::vector<std::string>& problems)
{
    // The cast gives null for a missing template and also for one of another kind, such as a print
    // template, so both end in the same message.
    auto* exportTemplate = dynamic_cast<CKdExportTemplate*>(params.Template.get());
    if (exportTemplate == nullptr) {
        problems.push_back(kd::Utf8ToCp1251("Ошибка: Шаблон экспорта не выбран."));
        return false;
    }
    kd::XmlDocument document = exportTemplate->BuildDocument(params, false, progress);
    return WriteThroughTemplate(*exportTemplate, document, params.OutputPath, problems);
}

bool ExportOutput::WriteJtv(const ExportParams& params, std::vector<std::string>& problems)
{
    return ExportJtv(params, &problems);
}

bool ExportOutput::WriteCover(CoverParams& params, ProgressSink* progress, std::vector<std::string>& problems)
{
    // The flag is cleared first, so a record used for a second run does not keep the success of
    // the first when this one fails.
    params.Written = false;
    if (!params.Template) {
        problems.push_back(kd::Utf8ToCp1251("Ошибка: Шаблон обложки не выбран."));
        return false;
    }
    std::ostringstream text;
    if (!params.Template->Generate(text, params, false, progress)) {
        problems.push_back(NoText(*params.Template, params.FileName));
        return false;
    }
    // A cover that was generated but could not be stored leaves Written false, with the reason
    // added by Replace.
    params.Written = Replace(params.FileName, text.view(), problems);
    return params.Written;
}
