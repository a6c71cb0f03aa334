#pragma once
// The print command's run: the choices of the days, the parts of the day,
// the filter and the template, one dialog after the other (the wizard's
// pages ask the same), then the preview of what was chosen. Cancelling any
// of them ends the run and frees its parameters with their filter and
// template.

#include <memory>

#include "printing/ExportParams.h"
#include "printing/windows/PrintServices.h"

class wxFrame;

class PrintRun {
public:
    // True when the preview opened.
    static bool Start(wxFrame& frame, std::unique_ptr<ExportParams> params, PrintServices services);
};
