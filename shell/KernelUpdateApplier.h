#pragma once
// Takes over a kernel that the update job downloaded (its data message code
// 2): with the jobs paused, a kernel that brings something new replaces the
// current kernel's data, withdrawn experts go together with their files, the
// programmes derive their categories again, a new logo module is installed,
// and the kernel file and the experts list are written back. The main window
// then announces new channels or experts and the jobs go on.
//
// Runs on the user-interface thread.

#include <cstddef>
#include <memory>
#include <string_view>

#include "shell/CKdProcessControl.h"

class CKdApp;
class CKdDocument;
class CKdKernel;
class StagedModuleVerifier;

class KernelUpdateApplier {
public:
    // The job control the hand-over needs.
    class Processes {
    public:
        virtual ~Processes() = default;
        virtual void PauseProcesses(bool keepUpdate) = 0;
        virtual void ResumeProcesses(bool keepUpdate) = 0;
        // The number of running jobs.
        virtual std::size_t CountProcesses() const = 0;
        // All jobs, or only the programme job.
        virtual void StopProcesses(bool all) = 0;
        virtual void StopProcessesUsingFile(std::string_view moduleFile) = 0;
        // One scheduler step.
        virtual void StartProcesses(bool allowed) = 0;
    };

    // The window application's process control as such.
    class ProcessControlAdapter : public Processes {
    public:
        explicit ProcessControlAdapter(CKdProcessControl& control) : control_(control) {}
        void PauseProcesses(bool keepUpdate) override { control_.PauseProcesses(keepUpdate); }
        void ResumeProcesses(bool keepUpdate) override { control_.ResumeProcesses(keepUpdate); }
        std::size_t CountProcesses() const override { return control_.GetJobs().size(); }
        void StopProcesses(bool all) override { control_.StopProcesses(all); }
        void StopProcessesUsingFile(std::string_view moduleFile) override
        {
            control_.StopProcessesUsingFile(moduleFile);
        }
        void StartProcesses(bool allowed) override { control_.StartProcesses(allowed); }

    private:
        CKdProcessControl& control_;
    };

    // What the main window does after the hand-over.
    class MainWindow {
    public:
        virtual ~MainWindow() = default;
        virtual void RaiseNewChannelsAlert() = 0;
        // The tree and the grid rebuild their image lists from the new logo
        // module.
        virtual void CreateImageLists() = 0;
    };

    // The collaborators are not owned and must outlive the applier; the
    // window is null while there is no main window.
    KernelUpdateApplier(CKdApp& app, Processes& processes, const CKdDocument& document,
                        const StagedModuleVerifier& verifier, MainWindow* window);

    void ApplyUpdatedKernel(std::unique_ptr<CKdKernel> downloaded);

private:
    // The downloaded data replaces the kernel's; true when the kernel changed.
    bool Replace(CKdKernel& kernel, CKdKernel& downloaded);
    void RemoveWithdrawnExperts(CKdKernel& kernel);
    void ForgetDerivedCategories();
    bool NeedsNewChannelsAlert(const CKdKernel& kernel) const;

    CKdApp& app_;
    Processes& processes_;
    const CKdDocument& document_;
    const StagedModuleVerifier& verifier_;
    MainWindow* window_;
};
