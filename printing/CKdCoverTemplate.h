#pragma once
// A disc-cover template (".kdd" in the Covers folder): the films of the
// cover list, repeated once per disc, written as one XML document with the
// root Covers and turned by the template's style sheet into an HTML page.
// Its description names the disc type below the Cover element. Every disc
// holds every film; the style sheet decides what goes on which cover.

#include <ostream>
#include <string>

#include "printing/CKdTemplate.h"

class ProgressSink;
struct CoverParams;

class CKdCoverTemplate : public CKdTemplate {
public:
    bool LoadDescription(const std::string& path) override;

    const std::string& GetDiscType() const { return discType_; }

    // The Covers document (only the first disc for a preview), the style
    // sheet and the clean-up, then the text into the output. Progress, when
    // given, runs from 0 to 1000. False, with nothing written, when the
    // sheet cannot be loaded, the transformation fails or its output is
    // empty; also when the output refuses the text.
    virtual bool Generate(std::ostream& output, const CoverParams& params, bool preview, ProgressSink* progress);

    std::string BuildXml(const CoverParams& params, bool preview, ProgressSink* progress) const;

private:
    std::string discType_;
};
