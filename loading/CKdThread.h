#pragma once
// The base of the downloading jobs: a job with its own Internet session, a
// cancel flag that its checkpoints turn into CKdException, a cooperative
// pause, and one window it reports to through the job bridge. Its body ends
// with 0 (done), 1 (failed) or 3 (cancelled), after which the base sends
// WM_THREAD_FINISHED with the result and the job, unless the kind keeps
// quiet about that result.
//
// A job is made with std::make_shared and started once; its thread keeps it
// alive until the body has ended, so the owner may forget it at any time.
// The body reads the database and the kernel only under a
// kd::ModelLock::ReadGuard of GetModelLock(), and never across a send, a
// network call, a module call or a sleep.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "loading/ConnectionSettings.h"
#include "loading/JobEnvironment.h"
#include "loading/JobPauseGate.h"
#include "loading/WorkerJob.h"
#include "platform/http/HttpSession.h"
#include "platform/jobs/JobMessage.h"
#include "platform/jobs/TargetId.h"
#include "platform/lock/NamedLock.h"

class CKdThread : public WorkerJob, public std::enable_shared_from_this<CKdThread> {
public:
    CKdThread(const JobEnvironment& environment, kd::TargetId target, ConnectionSettings connection);
    ~CKdThread() override;

    bool Start() override;
    int Suspend() override;
    int Resume() override;
    void Cancel() override;
    std::shared_ptr<const CKdExpert> GetCurrentExpert() const override;

    bool IsCancelled() const { return cancel_.load(std::memory_order_acquire); }
    // True from a successful Start until the body and its last message are done.
    bool IsRunning() const { return running_.load(std::memory_order_acquire); }
    bool HasEnded() const override { return started_.load(std::memory_order_acquire) && !IsRunning(); }
    kd::TargetId GetTarget() const { return target_; }

    // Builds the session from the connection settings: true with a session,
    // false with none and the proxy texts emptied.
    bool OpenSession();
    void CloseSession();
    // Null until OpenSession succeeded.
    kd::HttpSession* GetSession() const { return session_.get(); }
    // Empty unless the proxy is on with authentication; also handed to the
    // modules and plug-ins the job calls.
    const std::string& GetProxyUser() const { return proxyUser_; }
    const std::string& GetProxyPassword() const { return proxyPassword_; }

    // The job's identity in the messages of the windows.
    const void* Identity() const { return static_cast<const WorkerJob*>(this); }

protected:
    // The job body; the base has nothing to do and fails.
    virtual kd::ThreadResult Run();
    // Whether WM_THREAD_FINISHED goes out when the body ended with result.
    virtual bool ReportsEnd(kd::ThreadResult result) const;

    // Waits while paused; throws CKdException once the job is cancelled.
    void CheckPoint() const;
    // Waits the time unless cancelled meanwhile, then as CheckPoint.
    void Sleep(std::chrono::milliseconds time) const;
    const std::atomic<bool>& CancelFlag() const { return cancel_; }
    // The cancel flag as the modules and plug-ins poll it: 1 once cancelled.
    const std::int32_t* ModuleCancelFlag() const { return &moduleCancel_; }
    kd::ModelLock& GetModelLock() const { return environment_.modelLock; }

    // Code 1 or 3 with a text, or with none.
    void PostText(kd::ThreadDataCode code, std::optional<std::string> text);
    void PostData(kd::JobMessage message);
    // Blocks until the window has handled it; false when it was not
    // delivered (the window is gone), the payload then still in the message.
    bool SendData(kd::JobMessage& message);

    // The job kind's lock: tries until had, in 2000 ms steps, calling busy
    // once the first time it is held elsewhere. Throws CKdException when
    // cancelled meanwhile.
    kd::NamedLock LockJobKind(std::string_view kindName, const std::function<void()>& busy);
    // The expert's lock by its module file name, or nothing while another job
    // calls that module (or the name cannot name a lock, or its file cannot
    // be had): skip it for now.
    std::optional<kd::NamedLock> TryLockExpert(std::string_view moduleFile) const;

    void SetCurrentExpert(std::shared_ptr<const CKdExpert> expert);

    // Runs the call under the expert's lock, unless another job has the
    // expert or it is resting: then nothing.
    template <class Call>
    std::optional<std::int32_t> CallExpertIfFree(const CKdExpert& expert, Call call)
    {
        const std::optional<kd::NamedLock> lock = LockFreeExpert(expert);
        if (!lock)
            return std::nullopt;
        return call();
    }

private:
    void RunThreadObject();
    // The expert's lock when it is free and not resting.
    std::optional<kd::NamedLock> LockFreeExpert(const CKdExpert& expert) const;

    const JobEnvironment environment_;
    const kd::TargetId target_;
    const ConnectionSettings connection_;
    std::atomic<bool> cancel_{false};
    // Written once through std::atomic_ref; the modules read it as a plain int.
    alignas(std::atomic_ref<std::int32_t>::required_alignment) std::int32_t moduleCancel_ = 0;
    std::atomic<bool> running_{false};
    std::atomic<bool> started_{false};
    JobPauseGate pause_;
    std::unique_ptr<kd::HttpSession> session_;
    std::string proxyUser_;
    std::string proxyPassword_;
    mutable std::mutex expertMutex_;
    std::shared_ptr<const CKdExpert> currentExpert_;
};
