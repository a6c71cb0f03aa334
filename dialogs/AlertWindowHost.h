#pragma once
// What the alert windows ask of the running program: the kernel and the
// open database, the reminder settings, the pause of the worker jobs around
// the windows' changes of the model, the programme view their "Показать"
// switches to, the folders of the version notes and pages, the settings and
// the maker's web site. Every call comes on the user-interface thread.

#include <ctime>
#include <string>

#include "core/HtmlDocument.h"
#include "dialogs/logic/ReminderAlert.h"

class CKdBase;
class CKdKernel;

namespace kd {
class SettingsStore;
} // namespace kd

class AlertWindowHost {
public:
    virtual ~AlertWindowHost() = default;

    // Null when there is none.
    virtual CKdKernel* GetKernel() = 0;
    virtual CKdBase* GetDatabase() = 0;
    virtual ReminderAlert::Settings GetReminderSettings() const = 0;

    // Around every change of the database or the kernel.
    virtual void PauseProcesses() = 0;
    virtual void ResumeProcesses() = 0;

    // The programme view of the day (0: the current one) with the view
    // filter of that title (Windows-1251); false when no filter has it.
    virtual bool ShowProgrammes(std::time_t day, const std::string& filterTitle) = 0;

    // Windows-1251, ending in a separator.
    virtual std::string GetCacheFolder() const = 0;
    virtual HtmlFolders GetHtmlFolders() const = 0;
    virtual kd::SettingsStore& GetSettings() = 0;
    virtual void OpenMakerWebSite() = 0;

    // The jobs paused for one scope.
    class Paused {
    public:
        explicit Paused(AlertWindowHost& host) : host_(host) { host_.PauseProcesses(); }
        ~Paused() { host_.ResumeProcesses(); }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        AlertWindowHost& host_;
    };
};
