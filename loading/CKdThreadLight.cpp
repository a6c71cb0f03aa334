/*
 * Runs a job body once on a runner thread, with flags that tell other threads whether it was
 * started and whether it still runs, and a gate that the body waits at through CheckPoint.
 */
#include "loading/CKdThreadLight.h"

#include <utility>

CKdThreadLight::CKdThreadLight(const JobEnvironment& environment, kd::TargetId target)
    : environment_(environment), target_(target)
{
}

CKdThreadLight::~CKdThreadLight() = default;

bool CKdThreadLight::Start()
{
    if (started_.exchange(true))
        return false;
    std::shared_ptr<CKdThreadLight> self = shared_from_this();
    // Raised before the launch: a short body could otherwise lower it first, and the job would
    // then look as if it ran forever.
    running_.store(true, std::memory_order_release);
    const bool launched = environment_.runner.Launch([self]() {
        try {
            self->Run();
        } catch (...) {
            self->running_.store(false, std::memory_order_release);
            throw;
        }
        self->running_.store(false, std::memory_order_release);
    });
    if (!launched)
        running_.store(false, std::memory_order_release);
    return launched;
}

int CKdThreadLight::Suspend() { return pause_.Suspend(); }

int CKdThreadLight::Resume() { return pause_.Resume(); }

void CKdThreadLight::Cancel()
{
    released_.store(true, std::memory_order_release);
    pause_.Wake();
}

void CKdThreadLight::CheckPoint() const { pause_.Wait(released_); }

void CKdThreadLight::PostData(kd::JobMessage message) { environment_.bridge.Post(target_, std::move(message)); }
