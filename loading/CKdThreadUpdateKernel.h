#pragma once
// The update job: runs the KernelUpdater under the job kind's lock with the
// job's own session, sends its lines as WM_THREAD_DATA code 3 and, on
// success, hands the new kernel over with code 2. A cancelled update ends
// with no message.

#include <memory>

#include "loading/CKdThread.h"
#include "loading/KernelUpdater.h"

class CKdKernel;
class ModuleSignature;

class CKdThreadUpdateKernel : public CKdThread {
public:
    static constexpr const char* kLockName = "CKdThreadUpdateKernel";

    // The signature check defaults to the maker's key.
    CKdThreadUpdateKernel(const JobEnvironment& environment, kd::TargetId target, ConnectionSettings connection,
                          std::shared_ptr<const CKdKernel> current, KernelUpdater::Settings settings,
                          std::shared_ptr<const ModuleSignature> signature = nullptr);
    ~CKdThreadUpdateKernel() override;

    JobKind Kind() const override { return JobKind::UpdateKernel; }

protected:
    kd::ThreadResult Run() override;
    bool ReportsEnd(kd::ThreadResult result) const override;

private:
    class LineSink;

    std::shared_ptr<const CKdKernel> current_;
    KernelUpdater::Settings settings_;
    std::shared_ptr<const ModuleSignature> signature_;
};
