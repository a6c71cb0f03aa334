/*
 * Holds the prepared outcome of a scheduled export, made by one of four static functions, until
 * Write carries it out. kind_ tells which members are filled, and output_ is a file for a template
 * but a folder for JTV. For a failed preparation Write adds the stored problem to the caller's
 * list and returns false.
 */
#include "printing/AutoExportRun.h"

#include "printing/ExportOutput.h"

AutoExportRun AutoExportRun::Nothing() { return AutoExportRun(); }

AutoExportRun AutoExportRun::Failed(std::string problem)
{
    AutoExportRun run;
    run.kind_ = Kind::Failed;
    run.problem_ = std::move(problem);
    return run;
}

AutoExportRun AutoExportRun::ThroughTemplate(std::unique_ptr<CKdExportTemplate> exportTemplate,
                                             kd::XmlDocument exportDocument, std::string file)
{
    AutoExportRun run;
    run.kind_ = Kind::Template;
    run.template_ = std::move(exportTemplate);
    run.document_ = std::move(exportDocument);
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
    // Reached with Kind::Template, where template_ is dereferenced, so ThroughTemplate must not be
    // given a null pointer.
    return ExportOutput::WriteThroughTemplate(*template_, document_, output_, problems);
}
