#pragma once
// The sound player of the running program: libcanberra hands the files to the
// desktop's sound server (or to ALSA) and plays them in the background. The
// connection is made on the first sound; when none can be made, every sound
// is silently dropped.

#include <memory>
#include <mutex>
#include <string>

#include "platform/sound/SoundPlayer.h"

struct ca_context;

namespace kd {

class CanberraSoundPlayer : public SoundPlayer {
public:
    CanberraSoundPlayer();
    ~CanberraSoundPlayer() override;
    CanberraSoundPlayer(const CanberraSoundPlayer&) = delete;
    CanberraSoundPlayer& operator=(const CanberraSoundPlayer&) = delete;

    void Play(const std::string& path) override;
    // The desktop theme's bell. A beep asked for while the last one still
    // sounds is dropped, so a burst of requests rings once; once the bell
    // could not be played (no such sound in the theme, no output), later
    // beeps are dropped too.
    void Beep() override;

    // What became of the sounds asked for so far: handed to the output, or
    // dropped (no output, an empty name, a file that cannot be played, a
    // beep while the last one sounds or after the bell failed).
    struct Tally {
        int played = 0;
        int dropped = 0;
    };
    Tally GetTally() const;

private:
    struct ContextCloser {
        void operator()(ca_context* context) const;
    };

    // The open context, or null when no sound can be played.
    ca_context* Context();
    void Count(bool played);

    mutable std::mutex mutex_;
    std::unique_ptr<ca_context, ContextCloser> context_;
    bool failed_ = false;
    bool bellFailed_ = false;
    Tally tally_;
};

} // namespace kd
