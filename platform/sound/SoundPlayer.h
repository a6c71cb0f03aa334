#pragma once
// Plays the alert sounds. The window side plays through the desktop's sound
// service; tests record what was asked. Failures are ignored: a sound that
// cannot be played is no error.

#include <string>

namespace kd {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Starts playing the wave file and returns at once. The path is UTF-8.
    virtual void Play(const std::string& path) = 0;
    // The system's simple beep.
    virtual void Beep() = 0;
};

} // namespace kd
