#pragma once
// The print, export and cover wizards on the wizard sheet: their pages in
// order on the opener's record, their titles, Finish captions, help topics
// and cancel questions. Each runs modally and says whether it was finished;
// the opener reads the record afterwards.

#include <vector>

#include "printing/windows/ExportWizardServices.h"
#include "ui/XrcLayout.h"

class CoverFilmList;
class wxWindow;
struct CoverParams;
struct ExportParams;

class ExportWizards {
public:
    static constexpr const char* kPrintQuestion = "Процесс печати данных будет прерван. Прерывать?";
    static constexpr const char* kExportQuestion = "Процесс экспорта данных будет прерван. Прерывать?";
    static constexpr const char* kCoverQuestion = "Процесс формирования обложки диска будет прерван. Прерывать?";

    // Days, time, filter and the print template; true on Finish.
    static bool RunPrint(wxWindow* parent, ExportParams& params, const ExportWizardServices& services);
    // Welcome, days, time, filter, template, file or folder, the end.
    static bool RunExport(wxWindow* parent, ExportParams& params, const ExportWizardServices& services);
    // Films, template, file, the end; the film list follows the record.
    static bool RunCover(wxWindow* parent, CoverParams& params, CoverFilmList& films,
                         const ExportWizardServices& services);

    // The layouts of every page with the controls the pages look up.
    static std::vector<XrcLayout> LayoutLookups();
};
