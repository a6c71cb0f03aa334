#pragma once
// How jobs deliver messages to the windows of the user-interface thread.
//
// - Post queues a message; its handler runs later on the user-interface
//   thread. A message whose target is gone by then is dropped and its
//   payload deleted.
// - Send queues a message and blocks the job until the handler has returned;
//   true means delivered, and the payload then belonged to the receiver.
//   False means not delivered: the target is gone, or the bridge shut down
//   (also while the job was waiting); the message is left as it was and the
//   sender still owns its payload. On the user-interface thread itself Send
//   runs the handler at once.
// - A job must hold no ModelLock::ReadGuard while it sends: the
//   user-interface thread may be waiting for that share in a pause before it
//   gets to the send. Such a send throws std::logic_error.
// - ShutDown releases every waiting sender with "not delivered", drops the
//   queued messages and refuses every later one.
// - Messages of one thread reach their targets in the order sent or posted.
// - While a target is held, its messages stay queued in their order and
//   their senders keep waiting; the other targets' messages pass them. A
//   window that lets a thread of its own read the model holds the main
//   target so, and no delivery is merged under that thread. Holds nest;
//   they are taken and let go on the user-interface thread, and a send from
//   that thread itself still runs at once.
//
// The user-interface thread is the thread that constructed the bridge;
// targets register and unregister there. The bridge outlives its targets
// and every job that may call it.
//
// A subclass decides how the queue gets emptied on the user-interface
// thread: RequestDispatch is called, from any thread, after a message was
// queued, and arranges a later call of DispatchQueued there. Over wxWidgets
// that is wxTheApp->CallAfter([this] { DispatchQueued(); }).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/jobs/JobMessage.h"
#include "platform/jobs/MessageTarget.h"
#include "platform/jobs/TargetId.h"
#include "platform/jobs/TargetRegistration.h"

namespace kd {

class JobBridge {
public:
    virtual ~JobBridge();
    JobBridge(const JobBridge&) = delete;
    JobBridge& operator=(const JobBridge&) = delete;

    // The target stays registered while the handle lives.
    [[nodiscard]] TargetRegistration Register(MessageTarget& target);

    void Post(TargetId target, JobMessage message);
    bool Send(TargetId target, JobMessage& message);
    void ShutDown();
    void Hold(TargetId target);
    void Release(TargetId target);

    bool IsUiThread() const { return std::this_thread::get_id() == uiThread_; }

protected:
    JobBridge();

    virtual void RequestDispatch() = 0;
    // Runs the queued handlers in order, on the user-interface thread, until
    // the queue is empty (messages queued meanwhile included); returns how
    // many ran. May be re-entered from a handler. An exception of a handler
    // passes through after its message counts as delivered.
    std::size_t DispatchQueued();
    std::size_t QueuedCount() const;

private:
    friend class TargetRegistration;

    // A queued message: posted ones are owned by the queue; sent ones stay
    // with their waiting sender.
    struct Entry {
        TargetId target = TargetId::None;
        std::unique_ptr<JobMessage> posted;
        JobMessage* sent = nullptr;
        std::promise<bool> delivered;

        JobMessage& Message() { return posted ? *posted : *sent; }
    };

    void Unregister(TargetId id);
    // Takes the entries out of the queue that match, under the lock.
    template <class Match>
    std::deque<Entry> TakeEntries(Match match);
    static void Drop(std::deque<Entry>& entries);
    static void Deliver(MessageTarget& target, JobMessage& message);

    const std::thread::id uiThread_;
    mutable std::mutex mutex_;
    std::unordered_map<TargetId, MessageTarget*> targets_;
    std::deque<Entry> queue_;
    std::unordered_map<TargetId, int> holds_;
    std::uint64_t lastId_ = 0;
    bool shutDown_ = false;
};

} // namespace kd
