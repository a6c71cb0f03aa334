#include "platform/sound/CanberraSoundPlayer.h"

#include <cstdint>
#include <utility>

#include <canberra.h>

namespace kd {

namespace {

// Every file shares one id and every beep another, so each kind can be
// asked about and cancelled as a whole.
constexpr std::uint32_t kFileSoundId = 1;
constexpr std::uint32_t kBellSoundId = 2;

} // namespace

void CanberraSoundPlayer::ContextCloser::operator()(ca_context* context) const
{
    // Destroying waits for the sounds still playing; a long alert would hold
    // up the program's exit.
    ca_context_cancel(context, kFileSoundId);
    ca_context_cancel(context, kBellSoundId);
    ca_context_destroy(context);
}

CanberraSoundPlayer::CanberraSoundPlayer() = default;

CanberraSoundPlayer::~CanberraSoundPlayer() = default;

ca_context* CanberraSoundPlayer::Context()
{
    if (context_ || failed_)
        return context_.get();
    // One attempt only: without a sound server every later try would fail
    // the same way, and beeps come in bursts.
    failed_ = true;
    ca_context* created = nullptr;
    if (ca_context_create(&created) != CA_SUCCESS || created == nullptr)
        return nullptr;
    std::unique_ptr<ca_context, ContextCloser> context(created);
    ca_context_change_props(created, CA_PROP_APPLICATION_NAME, "Kadrum", CA_PROP_APPLICATION_ID, "kadrum",
                            nullptr);
    if (ca_context_open(created) != CA_SUCCESS)
        return nullptr;
    failed_ = false;
    context_ = std::move(context);
    return context_.get();
}

void CanberraSoundPlayer::Count(bool played)
{
    if (played)
        ++tally_.played;
    else
        ++tally_.dropped;
}

CanberraSoundPlayer::Tally CanberraSoundPlayer::GetTally() const
{
    const std::lock_guard lock(mutex_);
    return tally_;
}

void CanberraSoundPlayer::Play(const std::string& path)
{
    const std::lock_guard lock(mutex_);
    ca_context* context = path.empty() ? nullptr : Context();
    // The sound server keeps no copy of a file it may never hear again.
    Count(context != nullptr &&
          ca_context_play(context, kFileSoundId, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_CANBERRA_CACHE_CONTROL,
                          "never", nullptr) == CA_SUCCESS);
}

void CanberraSoundPlayer::Beep()
{
    const std::lock_guard lock(mutex_);
    ca_context* context = bellFailed_ ? nullptr : Context();
    int playing = 0;
    if (context == nullptr ||
        (ca_context_playing(context, kBellSoundId, &playing) == CA_SUCCESS && playing != 0)) {
        Count(false);
        return;
    }
    bellFailed_ = ca_context_play(context, kBellSoundId, CA_PROP_EVENT_ID, "bell", nullptr) != CA_SUCCESS;
    Count(!bellFailed_);
}

} // namespace kd
