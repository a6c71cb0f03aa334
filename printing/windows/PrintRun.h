#pragma once
// The print command's run: the print wizard (days, parts of the day, filter
// and template), then the preview of what was chosen. Cancelling the wizard
// ends the run and frees its parameters with their filter and template.

#include <memory>

#include "printing/ExportParams.h"
#include "printing/windows/PrintServices.h"

class wxFrame;

class PrintRun {
public:
    // True when the preview opened.
    static bool Start(wxFrame& frame, std::unique_ptr<ExportParams> params, PrintServices services);
};
