#include "printing/ExportOutput.h"

#include <optional>
#include <sstream>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "printing/CKdCoverTemplate.h"
#include "printing/CKdExportTemplate.h"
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

bool ExportOutput::Replace(const std::string& path, std::string_view text, std::vector<std::string>& problems)
{
    std::string error;
    if (ExportFile::Replace(path, text, error))
        return true;
    problems.push_back(
        kd::Format(kd::Utf8ToCp1251("Ошибка: Файл %s не записан (%s).").c_str(), path.c_str(), error.c_str()));
    return false;
}

bool ExportOutput::WriteThroughTemplate(CKdExportTemplate& exportTemplate, std::string_view exportXml,
                                        const std::string& path, std::vector<std::string>& problems)
{
    const std::optional<std::string> text = exportTemplate.Transform(exportXml);
    if (!text) {
        problems.push_back(NoText(exportTemplate, path));
        return false;
    }
    return Replace(path, *text, problems);
}

bool ExportOutput::WriteExport(const ExportParams& params, ProgressSink* progress, std::vector<std::string>& problems)
{
    auto* exportTemplate = dynamic_cast<CKdExportTemplate*>(params.Template.get());
    if (exportTemplate == nullptr) {
        problems.push_back(kd::Utf8ToCp1251("Ошибка: Шаблон экспорта не выбран."));
        return false;
    }
    return WriteThroughTemplate(*exportTemplate, exportTemplate->BuildXml(params, false, progress), params.OutputPath,
                                problems);
}

bool ExportOutput::WriteJtv(const ExportParams& params, std::vector<std::string>& problems)
{
    return ExportJtv(params, &problems);
}

bool ExportOutput::WriteCover(CoverParams& params, ProgressSink* progress, std::vector<std::string>& problems)
{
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
    params.Written = Replace(params.FileName, text.view(), problems);
    return params.Written;
}
