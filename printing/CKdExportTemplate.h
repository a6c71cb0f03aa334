#pragma once
// An export template (".kdx" in the Export folder): the programmes a run
// selects, written as one XML document with the root Export, turned by the
// template's style sheet into the export file (HTML, XML, text or whatever
// the sheet writes). Its description names, below the Export element, the
// output's file type and extension, whether the output is plain text (the
// preview shows it as text) and whether times are written in local time
// ("local") or in UTC.
//
// Building the XML reads the database and completes the programmes' derived
// data, so it runs on the thread that owns the database; the transformation
// needs nothing of the model.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XslResultTree.h"
#include "printing/CKdTemplate.h"

class ProgressSink;
struct ExportParams;

class CKdExportTemplate : public CKdTemplate {
public:
    // A preview holds the first programmes only: the walk ends once more
    // than this many are written.
    static constexpr int kPreviewProgrammes = 100;

    bool LoadDescription(const std::string& path) override;

    const std::string& GetFileType() const { return fileType_; }
    const std::string& GetFileExt() const { return fileExt_; }
    bool IsPlainText() const { return plainText_; }
    bool IsLocalTime() const { return localTime_; }

    // The whole generation: the XML of the run, the style sheet (compiled
    // when it is not yet), the clean-up, then the text into the output.
    // Progress, when given, runs from 50 to 1000. False, with nothing
    // written, when the sheet cannot be loaded, the transformation fails or
    // its output is empty; also when the output refuses the text.
    virtual bool Generate(std::ostream& output, const ExportParams& params, bool preview, ProgressSink* progress);

    // The Export document of the run as text.
    std::string BuildXml(const ExportParams& params, bool preview, ProgressSink* progress) const;
    // The same document as a tree, made while its programmes are written,
    // so that its text never stands whole; not loaded when the text is no
    // document (a programme's text holding characters XML refuses).
    kd::XmlDocument BuildDocument(const ExportParams& params, bool preview, ProgressSink* progress) const;
    // The document transformed and cleaned, the style sheet compiled when it
    // is not yet; nullopt on failure or an empty output.
    std::optional<std::string> Transform(std::string_view exportXml);
    // The document transformed, neither written nor cleaned yet, the style
    // sheet compiled when it is not yet; nullopt on failure.
    std::optional<kd::XslResultTree> Transform(kd::XmlDocument& document);

private:
    // The document's text, handed out in pieces as it is made.
    void WriteXml(const ExportParams& params, bool preview, ProgressSink* progress,
                  const std::function<void(std::string_view)>& write) const;

    std::string fileType_;
    std::string fileExt_;
    bool plainText_ = false;
    bool localTime_ = true;
};
