#pragma once
// The parameters of one print, export or scheduled-export run: what the
// print and export commands and the scheduler make, the wizard pages and the
// print parameter dialogs fill, and the generators read. The record owns its
// filter and its template; the database, the kernel, the encyclopedia and
// the settings are only referred to.
//
// Days are day values (core/TvDate.h). The defaults are those of the print
// and export commands, which change only Print.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "printing/CKdTemplate.h"
#include "views/logic/CKdFilter.h"

class CatalogueLookup;
class CKdBase;
class CKdKernel;

namespace kd {
class SettingsStore;
}

struct ExportParams {
    CKdBase* Base = nullptr;
    const CKdKernel* Kernel = nullptr;
    // The encyclopedia, for output modes of 100 and above; may be absent.
    CatalogueLookup* Catalogue = nullptr;
    // Where the bounds of the parts of the day are read; absent gives their
    // defaults.
    const kd::SettingsStore* Settings = nullptr;

    // -1 not chosen yet, 0 one day, 1 one week, 2 a range of days.
    std::int32_t DayChoice = -1;
    // -1 not chosen yet, 0 the whole day, 1 only the chosen parts of the day.
    std::int32_t PartMode = -1;
    // The first and the last day of the run, both included.
    std::time_t FirstDay = 0;
    std::time_t LastDay = 0;

    // Null: every programme.
    std::unique_ptr<CKdFilter> Filter;
    std::int32_t FilterIndex = -1;
    // An export template for an export (null: JTV), a print template for
    // printing.
    std::unique_ptr<CKdTemplate> Template;
    std::int32_t TemplateIndex = -1;
    // The chosen template as text; no generator reads it.
    std::string TemplateName;
    // The chosen mode's position in the template's modes; for JTV 0 titles
    // only, any other value titles with announcements.
    std::int32_t ModeIndex = -1;
    // The chosen mode's id, 0 none; the style sheet gets it as Mode.
    std::int32_t ModeCode = 0;
    std::int32_t LayoutIndex = -1;
    // The export file, or the folder of a JTV export.
    std::string OutputPath;

    bool Print = false;
    // Printing order: by time instead of by channels.
    bool GroupByTime = false;
    // The parts of the day taken when PartMode is 1.
    bool Morning = true;
    bool Day = true;
    bool Evening = true;
    bool Night = true;
};
