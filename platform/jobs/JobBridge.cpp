/*
 * Post and Send add entries to one queue under mutex_ and then call RequestDispatch;
 * DispatchQueued takes them out one at a time and hands them to their targets through Deliver. A
 * posted entry owns its message, while a sent one points at the message of the blocked caller and
 * carries a promise, which DispatchQueued or Drop fulfils. Handlers, payload destructors and
 * RequestDispatch run with the mutex free, because they may call back into the bridge and the
 * mutex is not recursive.
 */
#include "platform/jobs/JobBridge.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/jobs/ModelLock.h"

namespace kd {

JobBridge::JobBridge() : uiThread_(std::this_thread::get_id()) {}

JobBridge::~JobBridge()
{
    ShutDown();
}

TargetRegistration JobBridge::Register(MessageTarget& target)
{
    const std::lock_guard lock(mutex_);
    // Counting up before use makes the first id 1, so 0 stays free for TargetId::None.
    const TargetId id{++lastId_};
    targets_.emplace(id, &target);
    return TargetRegistration(*this, id);
}

void JobBridge::Post(TargetId target, JobMessage message)
{
    {
        const std::lock_guard lock(mutex_);
        if (shutDown_ || !targets_.contains(target))
            return; // the message and its payload end here
        Entry entry;
        entry.target = target;
        entry.posted = std::make_unique<JobMessage>(std::move(message));
        queue_.push_back(std::move(entry));
    }
    RequestDispatch();
}

bool JobBridge::Send(TargetId target, JobMessage& message)
{
    if (ModelLock::IsReadByThisThread())
        throw std::logic_error("a job sends while it holds the model lock");

    // Queueing here would block the one thread that empties the queue. The direct call passes by
    // messages already queued and looks at no hold.
    if (IsUiThread()) {
        MessageTarget* handler = nullptr;
        {
            const std::lock_guard lock(mutex_);
            if (shutDown_)
                return false;
            const auto found = targets_.find(target);
            if (found == targets_.end())
                return false;
            handler = found->second;
        }
        Deliver(*handler, message);
        return true;
    }

    std::future<bool> delivered;
    {
        const std::lock_guard lock(mutex_);
        if (shutDown_ || !targets_.contains(target))
            return false;
        Entry entry;
        entry.target = target;
        entry.sent = &message;
        // The future must be taken before the entry, and its promise with it, moves into the
        // queue.
        delivered = entry.delivered.get_future();
        queue_.push_back(std::move(entry));
    }
    RequestDispatch();
    return delivered.get();
}

void JobBridge::ShutDown()
{
    std::deque<Entry> left;
    {
        const std::lock_guard lock(mutex_);
        // Setting the flag and emptying the queue under one lock leaves no gap in which a sender
        // could queue an entry that nobody would answer. A second call finds the queue empty and
        // does nothing more.
        shutDown_ = true;
        left = std::exchange(queue_, {});
    }
    Drop(left);
}

std::size_t JobBridge::DispatchQueued()
{
    std::size_t handled = 0;
    for (;;) {
        Entry entry;
        MessageTarget* handler = nullptr;
        {
            const std::lock_guard lock(mutex_);
            // The search starts at the front on every round, since a handler may have posted,
            // held, released or unregistered meanwhile. With A1, B1, A2 queued and A held, B1
            // runs, the next search finds nothing, and A1 and A2 stay in order.
            const auto next = std::find_if(queue_.begin(), queue_.end(),
                                           [this](const Entry& queued) { return !holds_.contains(queued.target); });
            if (next == queue_.end())
                break;
            entry = std::move(*next);
            queue_.erase(next);
            const auto found = targets_.find(entry.target);
            if (found != targets_.end())
                handler = found->second;
        }
        if (handler == nullptr) {
            std::deque<Entry> gone;
            gone.push_back(std::move(entry));
            Drop(gone);
            continue;
        }
        ++handled;
        try {
            Deliver(*handler, entry.Message());
        } catch (...) {
            // Without this the promise would be destroyed unset, and the sender's get() would
            // throw instead of returning true.
            if (entry.sent != nullptr)
                entry.delivered.set_value(true);
            throw;
        }
        // The sender may return and free its message from here on.
        if (entry.sent != nullptr)
            entry.delivered.set_value(true);
    }
    return handled;
}

void JobBridge::Hold(TargetId target)
{
    const std::lock_guard lock(mutex_);
    ++holds_[target];
}

void JobBridge::Release(TargetId target)
{
    bool waiting = false;
    {
        const std::lock_guard lock(mutex_);
        const auto held = holds_.find(target);
        if (held == holds_.end())
            return;
        if (--held->second > 0)
            return;
        // DispatchQueued tests only whether the target has an entry, so a count of 0 must not stay
        // in the map. Two holds count 2: the first release leaves 1, the second erases it.
        holds_.erase(held);
        // A dispatch requested during the hold may have run already and passed these messages
        // over, so they need a new one.
        waiting = std::any_of(queue_.begin(), queue_.end(), [target](const Entry& queued) { return queued.target == target; });
    }
    if (waiting)
        RequestDispatch();
}

std::size_t JobBridge::QueuedCount() const
{
    const std::lock_guard lock(mutex_);
    return queue_.size();
}

void JobBridge::Unregister(TargetId id)
{
    std::deque<Entry> left;
    {
        const std::lock_guard lock(mutex_);
        // The target and its entries go under one lock; a Post or Send that comes later no longer
        // finds the id and queues nothing.
        targets_.erase(id);
        left = TakeEntries([id](const Entry& entry) { return entry.target == id; });
    }
    Drop(left);
}

// The caller holds mutex_. Both the taken and the kept entries keep their relative order.
template <class Match>
std::deque<JobBridge::Entry> JobBridge::TakeEntries(Match match)
{
    std::deque<Entry> taken;
    std::deque<Entry> kept;
    for (Entry& entry : queue_)
        (match(entry) ? taken : kept).push_back(std::move(entry));
    queue_ = std::move(kept);
    return taken;
}

void JobBridge::Drop(std::deque<Entry>& entries)
{
    // Outside the lock: a payload's destructor may post again. Posted
    // payloads go first, so a released sender finds its earlier posts gone.
    for (Entry& entry : entries)
        entry.posted.reset();
    for (Entry& entry : entries) {
        if (entry.sent != nullptr)
            entry.delivered.set_value(false);
    }
    entries.clear();
}

void JobBridge::Deliver(MessageTarget& target, JobMessage& message)
{
    try {
        target.HandleJobMessage(message);
    } catch (...) {
        message.payload.Reset();
        throw;
    }
    // What the handler left of the payload is still the receiver's.
    message.payload.Reset();
}

} // namespace kd
