#pragma once
// The output of an export or disc-cover run, as the wizards' output pages
// and the scheduled exports write it. The file is replaced only once its
// whole text is there: an export's output goes to a temporary file beside it
// as the style sheet's result is written, a cover's is made in memory
// first. A run that fails says why and leaves what an earlier run wrote.
// Problems are lines (Windows-1251) for the user or the log.

#include <string>
#include <string_view>
#include <vector>

namespace kd {
class XmlDocument;
}

class CKdCoverTemplate;
class CKdExportTemplate;
class ProgressSink;
struct CoverParams;
struct ExportParams;

class ExportOutput {
public:
    // The Export document transformed by the template into the file.
    static bool WriteThroughTemplate(CKdExportTemplate& exportTemplate, kd::XmlDocument& exportDocument,
                                     const std::string& path, std::vector<std::string>& problems);
    // The run through its template into its output path; progress from 50
    // to 1000 while the document is built.
    static bool WriteExport(const ExportParams& params, ProgressSink* progress, std::vector<std::string>& problems);
    // The run's JTV pairs into its output folder.
    static bool WriteJtv(const ExportParams& params, std::vector<std::string>& problems);
    // The cover through the record's template into its file name; the
    // record's Written flag is set only once the file is there.
    static bool WriteCover(CoverParams& params, ProgressSink* progress, std::vector<std::string>& problems);

private:
    static bool Replace(const std::string& path, std::string_view text, std::vector<std::string>& problems);
    static void NotWritten(const std::string& path, const std::string& error, std::vector<std::string>& problems);
};
