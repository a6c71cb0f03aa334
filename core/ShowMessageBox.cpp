/*
 * Sends each message to a replaceable handler guarded by a mutex, or to standard error when none
 * is set.
 */
#include "core/ShowMessageBox.h"

#include <cstdio>
#include <mutex>

#include "platform/text/Cp1251.h"

namespace {

std::mutex& HandlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

// What a box closed without a choice answers for each button type.
int ClosedBoxResult(unsigned style)
{
    // The low four bits select the buttons; icon flags start at 0x10, so 0x24 counts as kMbYesNo.
    switch (style & 0xF) {
    case kMbOk: return kIdOk;
    case kMbYesNo: return kIdNo;
    default: return kIdCancel;
    }
}

} // namespace

void InstallMessageBoxHandler(MessageBoxHandler handler)
{
    const std::lock_guard lock(HandlerMutex());
    Handler() = std::move(handler);
}

int ShowMessageBox(const std::string& text, unsigned style)
{
    MessageBoxHandler handler;
    {
        // Only the copy is made under the lock: a handler that shows another box would otherwise
        // deadlock.
        const std::lock_guard lock(HandlerMutex());
        handler = Handler();
    }
    if (handler)
        return handler(text, style);
    std::fprintf(stderr, "Kadrum: %s\n", kd::Cp1251ToUtf8(text).c_str());
    return ClosedBoxResult(style);
}
