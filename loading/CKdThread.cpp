/*
 * Runs a job body on a thread from the environment's runner and turns each way it can end, a
 * return, a CKdException or another exception, into one result. Start launches RunThreadObject,
 * which calls the virtual Run, drops the session and the current expert, and may send the
 * finishing message before the running flag falls. Callers steer the job through atomic flags, the
 * pause gate and the mutex around the current expert. The body meets a pause or cancellation in
 * CheckPoint and Sleep, while the session and the lock waits get the cancel flag itself.
 */
#include "loading/CKdThread.h"

#include <stdexcept>
#include <utility>

#include "core/CKdExpert.h"
#include "platform/jobs/CKdException.h"

CKdThread::CKdThread(const JobEnvironment& environment, kd::TargetId target, ConnectionSettings connection)
    : environment_(environment), target_(target), connection_(std::move(connection))
{
}

CKdThread::~CKdThread() = default;

bool CKdThread::Start()
{
    // A failed launch does not clear started_, so a later Start also returns false and HasEnded
    // reports true.
    if (started_.exchange(true))
        return false;
    std::shared_ptr<CKdThread> self = shared_from_this();
    // Set before the launch: a quick body could otherwise clear the flag first, and this store
    // would then leave IsRunning true for good.
    running_.store(true, std::memory_order_release);
    if (!environment_.runner.Launch([self]() { self->RunThreadObject(); })) {
        running_.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

int CKdThread::Suspend() { return pause_.Suspend(); }

int CKdThread::Resume() { return pause_.Resume(); }

void CKdThread::Cancel()
{
    cancel_.store(true, std::memory_order_release);
    std::atomic_ref<std::int32_t>(moduleCancel_).store(1, std::memory_order_release);
    // The wake comes after both stores, so a body woken from its pause finds the cancellation in
    // CheckPoint and throws.
    pause_.Wake();
}

std::shared_ptr<const CKdExpert> CKdThread::GetCurrentExpert() const
{
    const std::lock_guard lock(expertMutex_);
    return currentExpert_;
}

void CKdThread::SetCurrentExpert(std::shared_ptr<const CKdExpert> expert)
{
    const std::lock_guard lock(expertMutex_);
    currentExpert_ = std::move(expert);
}

bool CKdThread::OpenSession()
{
    // The old session goes first, so a failed reopening leaves none rather than one with outdated
    // settings.
    session_.reset();
    kd::HttpSettings settings;
    settings.cancel = &cancel_;
    proxyUser_.clear();
    proxyPassword_.clear();
    if (connection_.proxyEnable) {
        settings.proxyEnabled = true;
        settings.proxyServer = connection_.proxyServer;
        settings.proxyPort = connection_.proxyPort;
        if (connection_.proxyAuthenticate) {
            proxyPassword_ = connection_.proxyPassword;
            proxyUser_ = connection_.proxyUser;
            settings.proxyUser = proxyUser_;
            settings.proxyPassword = proxyPassword_;
        }
    }
    try {
        session_ = std::make_unique<kd::HttpSession>(std::move(settings));
    } catch (const std::exception&) {
        proxyUser_.clear();
        proxyPassword_.clear();
        return false;
    }
    return true;
}

void CKdThread::CloseSession() { session_.reset(); }

kd::ThreadResult CKdThread::Run() { return kd::ThreadResult::Failed; }

void CKdThread::Sleep(std::chrono::milliseconds time) const
{
    pause_.Sleep(time, cancel_);
    CheckPoint();
}

bool CKdThread::ReportsEnd(kd::ThreadResult) const { return true; }

void CKdThread::CheckPoint() const
{
    pause_.Wait(cancel_);
    // Tested after the wait, because the cancellation may arrive during the pause.
    if (IsCancelled())
        throw kd::CKdException();
}

void CKdThread::PostText(kd::ThreadDataCode code, std::optional<std::string> text)
{
    if (text)
        PostData(kd::JobMessage::Data(code, std::make_unique<std::string>(std::move(*text))));
    else
        PostData(kd::JobMessage::Data(code));
}

void CKdThread::PostData(kd::JobMessage message) { environment_.bridge.Post(target_, std::move(message)); }

bool CKdThread::SendData(kd::JobMessage& message) { return environment_.bridge.Send(target_, message); }

kd::NamedLock CKdThread::LockJobKind(std::string_view kindName, const std::function<void()>& busy)
{
    std::optional<kd::NamedLock> lock =
        environment_.lockFolder ? kd::NamedLock::Lock(*environment_.lockFolder, kindName, &cancel_, busy)
                                : kd::NamedLock::Lock(kindName, &cancel_, busy);
    if (!lock)
        throw kd::CKdException();
    return std::move(*lock);
}

std::optional<kd::NamedLock> CKdThread::TryLockExpert(std::string_view moduleFile) const
{
    if (!kd::NamedLock::IsValidName(moduleFile))
        return std::nullopt;
    try {
        return environment_.lockFolder ? kd::NamedLock::TryLock(*environment_.lockFolder, moduleFile)
                                       : kd::NamedLock::TryLock(moduleFile);
    } catch (const std::exception&) {
        // A lock file that cannot be had counts as held.
        return std::nullopt;
    }
}

std::optional<kd::NamedLock> CKdThread::LockFreeExpert(const CKdExpert& expert) const
{
    std::optional<kd::NamedLock> lock = TryLockExpert(expert.GetModuleName());
    if (!lock)
        return std::nullopt;
    // The resting state is read once the expert's lock is held, as the previous holder may have
    // changed it. The read share ends with this function, so CallExpertIfFree makes its call
    // without it.
    const kd::ModelLock::ReadGuard reading(GetModelLock());
    if (expert.IsResting())
        return std::nullopt;
    return lock;
}

void CKdThread::RunThreadObject()
{
    kd::ThreadResult result = kd::ThreadResult::Failed;
    try {
        result = Run();
    } catch (const kd::CKdException&) {
        result = kd::ThreadResult::Cancelled;
    } catch (...) {
        result = kd::ThreadResult::Failed;
    }
    // Cleared before the send, so a window handling the finishing message no longer finds a
    // session or a current expert on the job.
    CloseSession();
    SetCurrentExpert(nullptr);
    if (ReportsEnd(result)) {
        kd::JobMessage finished = kd::JobMessage::Finished(result, Identity());
        try {
            SendData(finished);
        } catch (const std::exception&) {
            // A send with a read share held is the body's fault; the end still counts.
        }
    }
    // Comes last because SendData blocks: IsRunning stays true while the window handles the
    // message.
    running_.store(false, std::memory_order_release);
}
