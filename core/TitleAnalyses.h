#pragma once
// The title analyses of one pass over many programmes: each distinct title
// is parsed once, however many programmes carry it (listings repeat news,
// series and their episodes on many channels and days).

#include <string>
#include <unordered_map>

#include "core/TitleAnalysis.h"

class TitleAnalyses {
public:
    // What ParseProgrammeTitle gives for the title; null when the analysis
    // failed (it is tried again next time).
    const ParsedTitle* Of(const std::string& title);

private:
    std::unordered_map<std::string, ParsedTitle> parsed_;
};
