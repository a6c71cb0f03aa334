#pragma once
// The parameters of one disc-cover run, filled by the cover wizard and read
// by the cover template. The record owns its template; the encyclopedia is
// only referred to.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printing/CKdCoverTemplate.h"

class CKdCatalogue;

struct CoverParams {
    CKdCatalogue* Catalogue = nullptr;
    // The films of the cover list: the title position of each place, in the
    // list's order.
    std::vector<std::int32_t> Films;
    std::int32_t NumDiscs = 1;
    std::string Title;
    // The output HTML file.
    std::string FileName;
    std::unique_ptr<CKdCoverTemplate> Template;
    std::int32_t TemplateIndex = -1;
    std::int32_t ModeIndex = -1;
    // The chosen mode's id; the style sheet gets it as Mode.
    std::int32_t ModeCode = 0;
    // Set once the cover file is written.
    bool Written = false;
};
