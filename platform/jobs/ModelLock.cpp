#include "platform/jobs/ModelLock.h"

#include <algorithm>
#include <vector>

namespace kd {
namespace {

// The read guards alive on this thread, by lock, innermost last.
thread_local std::vector<const ModelLock*> readsOfThisThread;

bool IsReadHere(const ModelLock* lock)
{
    return std::find(readsOfThisThread.begin(), readsOfThisThread.end(), lock) != readsOfThisThread.end();
}

} // namespace

ModelLock::ReadGuard::ReadGuard(ModelLock& lock) : lock_(lock)
{
    // A second share taken while a pause waits would wait behind the pause,
    // which waits for the first share.
    if (!IsReadHere(&lock_))
        lock_.mutex_.lock_shared();
    readsOfThisThread.push_back(&lock_);
}

ModelLock::ReadGuard::~ReadGuard()
{
    const auto last = std::find(readsOfThisThread.rbegin(), readsOfThisThread.rend(), &lock_);
    readsOfThisThread.erase(std::next(last).base());
    if (!IsReadHere(&lock_))
        lock_.mutex_.unlock_shared();
}

ModelLock::PauseGuard::PauseGuard(ModelLock& lock) : lock_(lock)
{
    lock_.Pause();
}

ModelLock::PauseGuard::~PauseGuard()
{
    lock_.Resume();
}

void ModelLock::Pause()
{
    if (IsPausedByThisThread()) {
        ++pauseDepth_;
        return;
    }
    mutex_.lock();
    pausedBy_.store(std::this_thread::get_id());
    pauseDepth_ = 1;
}

void ModelLock::Resume()
{
    if (!IsPausedByThisThread())
        return;
    if (--pauseDepth_ > 0)
        return;
    pausedBy_.store(std::thread::id());
    mutex_.unlock();
}

bool ModelLock::IsPausedByThisThread() const
{
    return pausedBy_.load() == std::this_thread::get_id();
}

bool ModelLock::IsReadByThisThread()
{
    return !readsOfThisThread.empty();
}

} // namespace kd
