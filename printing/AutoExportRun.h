#pragma once
// One scheduled export as prepared on the thread that owns the database:
// everything it reads of the model is taken already (the Export document,
// built as a tree, for a template; the channels' entries for JTV), so that
// writing the output
// on the export job's thread touches neither the database, the kernel nor
// the encyclopedia. A run that could not be prepared carries why.

#include <memory>
#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "printing/CKdExportTemplate.h"
#include "printing/JtvExport.h"

class AutoExportRun {
public:
    // A database without channel-days: nothing to write, a success.
    static AutoExportRun Nothing();
    static AutoExportRun Failed(std::string problem);
    static AutoExportRun ThroughTemplate(std::unique_ptr<CKdExportTemplate> exportTemplate,
                                         kd::XmlDocument exportDocument, std::string file);
    static AutoExportRun AsJtv(JtvExport jtv, std::string folder);

    AutoExportRun(AutoExportRun&&) noexcept;
    AutoExportRun& operator=(AutoExportRun&&) noexcept;
    ~AutoExportRun();

    // Writes the output: a template's file is replaced only once the
    // transformation gave a text and never left partly written or empty.
    // False when the run failed; the problems are lines (Windows-1251) for
    // the log.
    bool Write(std::vector<std::string>& problems);

private:
    enum class Kind { Nothing, Failed, Template, Jtv };
    AutoExportRun() = default;

    Kind kind_ = Kind::Nothing;
    std::string problem_;
    std::unique_ptr<CKdExportTemplate> template_;
    kd::XmlDocument document_;
    JtvExport jtv_;
    std::string output_;
};
