#pragma once
// The import of a settings file once the user chose it: with the processes
// paused and the busy state on, the file is loaded, checked in one pass and
// written in a second; on success every cached setting is reloaded. Each
// outcome is told with a message box; whatever happens, the busy state ends
// and the processes are resumed.

#include <filesystem>
#include <functional>

#include "shell/SettingsXmlModel.h"

class SettingsImport {
public:
    // What the import asks of the rest of the program; unset ones are
    // skipped.
    struct Hooks {
        std::function<void()> pauseProcesses;
        std::function<void()> resumeProcesses;
        // After a successful import and CKdApp::LoadSettings: the scheduled
        // exports of the open database, the main frame's bars, and the
        // settings of the tree, the dossier pane and the grid.
        std::function<void()> reloadSettings;
    };

    SettingsImport(SettingsXmlModel& model, Hooks hooks) : model_(model), hooks_(std::move(hooks)) {}

    // True when the file was imported.
    bool Run(const std::filesystem::path& file);

private:
    SettingsXmlModel& model_;
    Hooks hooks_;
};
