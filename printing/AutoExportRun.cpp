#include "printing/AutoExportRun.h"

#include <optional>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "printing/ExportFile.h"

AutoExportRun AutoExportRun::Nothing() { return AutoExportRun(); }

AutoExportRun AutoExportRun::Failed(std::string problem)
{
    AutoExportRun run;
    run.kind_ = Kind::Failed;
    run.problem_ = std::move(problem);
    return run;
}

AutoExportRun AutoExportRun::ThroughTemplate(std::unique_ptr<CKdExportTemplate> exportTemplate, std::string exportXml,
                                             std::string file)
{
    AutoExportRun run;
    run.kind_ = Kind::Template;
    run.template_ = std::move(exportTemplate);
    run.xml_ = std::move(exportXml);
    run.output_ = std::move(file);
    return run;
}

AutoExportRun AutoExportRun::AsJtv(JtvExport jtv, std::string folder)
{
    AutoExportRun run;
    run.kind_ = Kind::Jtv;
    run.jtv_ = std::move(jtv);
    run.output_ = std::move(folder);
    return run;
}

AutoExportRun::AutoExportRun(AutoExportRun&&) noexcept = default;
AutoExportRun& AutoExportRun::operator=(AutoExportRun&&) noexcept = default;
AutoExportRun::~AutoExportRun() = default;

bool AutoExportRun::Write(std::vector<std::string>& problems)
{
    switch (kind_) {
    case Kind::Nothing:
        return true;
    case Kind::Failed:
        problems.push_back(problem_);
        return false;
    case Kind::Jtv:
        return jtv_.Write(output_, problems);
    case Kind::Template:
        break;
    }
    const std::optional<std::string> text = template_->Transform(xml_);
    if (!text) {
        problems.push_back(kd::Format(kd::Utf8ToCp1251("Ошибка: Шаблон %s не дал текста для файла %s.").c_str(),
                                      template_->GetXslPath().c_str(), output_.c_str()));
        return false;
    }
    std::string error;
    if (!ExportFile::Replace(output_, *text, error)) {
        problems.push_back(kd::Format(kd::Utf8ToCp1251("Ошибка: Файл %s не записан: %s").c_str(), output_.c_str(),
                                      error.c_str()));
        return false;
    }
    return true;
}
