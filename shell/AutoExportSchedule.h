#pragma once
// How the application keeps and runs the scheduled exports of the open
// database: their entries in the settings, the copies of the due ones that
// go to the export job, their runs prepared from the model on the
// user-interface thread (so that the job never reads what the windows may
// change), and the last attempts the job hands back.

#include <memory>
#include <string>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "printing/CKdAutoExport.h"
#include "printing/CKdThreadAutoExport.h"
#include "shell/CKdApp.h"

struct AutoExportResults;

class AutoExportSchedule {
public:
    static std::shared_ptr<CKdAutoExport> ReadEntry(const kd::SettingsStore& store, const std::string& section,
                                                    int index);
    static void WriteEntry(kd::SettingsStore& store, const std::string& section, int index,
                           const std::shared_ptr<CKdAutoExport>& entry);

    // Copies of the entries due now (periodic: the check every 30 seconds).
    static std::vector<std::shared_ptr<CKdAutoExport>> CopyDue(const CKdApp::AutoExportList& entries, bool periodic);
    // Each copy with its run, read from the model now.
    static std::vector<CKdThreadAutoExport::Item> Prepare(const std::vector<std::shared_ptr<CKdAutoExport>>& due,
                                                          const AutoExportContext& context);
    // Each returned copy's last attempt goes into the stored entry equal to
    // it, which is written again under its index of the section.
    static void ApplyResults(CKdApp::AutoExportList& entries, const AutoExportResults& results,
                             kd::SettingsStore& store, const std::string& section);
};
