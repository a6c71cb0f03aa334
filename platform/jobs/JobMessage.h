#pragma once
// One message of a job to a window: the message number, its code or result
// (wParam), and what stands in lParam: a number, the job that ended, or a
// payload object. The message owns its payload.

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/jobs/JobMessageCodes.h"
#include "platform/jobs/JobPayload.h"

namespace kd {

struct JobMessage {
    std::uint32_t message = WM_THREAD_DATA;
    // The data code or the result.
    std::int32_t code = 0;
    // lParam when it is a number: the result code of DownloadResult.
    std::int32_t value = 0;
    // lParam of WM_THREAD_FINISHED: the job that ended (null from the
    // duplicate search). Identifies the job only; never owned.
    const void* job = nullptr;
    JobPayload payload;

    ThreadDataCode DataCode() const { return static_cast<ThreadDataCode>(code); }
    ThreadResult Result() const { return static_cast<ThreadResult>(code); }

    static JobMessage Data(ThreadDataCode code, JobPayload payload = {})
    {
        JobMessage m;
        m.message = WM_THREAD_DATA;
        m.code = static_cast<std::int32_t>(code);
        m.payload = std::move(payload);
        return m;
    }
    template <class T>
    static JobMessage Data(ThreadDataCode code, std::unique_ptr<T> object)
    {
        return Data(code, JobPayload(std::move(object)));
    }
    static JobMessage DataValue(ThreadDataCode code, std::int32_t value)
    {
        JobMessage m = Data(code);
        m.value = value;
        return m;
    }
    static JobMessage Finished(ThreadResult result, const void* job)
    {
        JobMessage m;
        m.message = WM_THREAD_FINISHED;
        m.code = static_cast<std::int32_t>(result);
        m.job = job;
        return m;
    }
};

} // namespace kd
