#pragma once
// Where the export wizard's output pages start and what they remember: the
// file goes into the folder the last export was written to (at first the
// program's Export folder) under a name made of the template's title and the
// run's days, "Программа телепередач 11.03.2024-17.03.2024.htm"; the JTV
// files go into the folder the last JTV export was written to (at first a
// folder of the days in the program's Export folder). The folders are
// remembered in "PathExportAll" and "PathExportJtv" once an export is
// written there, and the template chosen last in "ExportTemplate" and
// "ExportMode". Paths and texts are Windows-1251; folders end in a
// separator.

#include <cstdint>
#include <string>

class CKdExportTemplate;
struct ExportParams;

namespace kd {
class SettingsStore;
}

class ExportOutputPaths {
public:
    // The days of the run: "11.03.2024", or "11.03.2024-17.03.2024".
    static std::string Days(const ExportParams& params);
    // The title and the days, characters a file name cannot hold replaced,
    // with the template's extension.
    static std::string FileName(const CKdExportTemplate& chosen, const ExportParams& params);

    static std::string StartFile(const kd::SettingsStore& settings, const std::string& exportFolder,
                                 const CKdExportTemplate& chosen, const ExportParams& params);
    static std::string StartFolder(const kd::SettingsStore& settings, const std::string& exportFolder,
                                   const ExportParams& params);

    // After the export was written.
    static void RememberFile(kd::SettingsStore& settings, const std::string& path);
    static void RememberFolder(kd::SettingsStore& settings, const std::string& folder);

    // The template line's text and the mode's line chosen last; empty and
    // -1 before the first.
    struct Template {
        std::string line;
        std::int32_t mode;
    };
    static Template LastTemplate(const kd::SettingsStore& settings);
    static void RememberTemplate(kd::SettingsStore& settings, const Template& chosen);
};
