#pragma once
// A sound player that plays nothing and keeps what it was asked to play.

#include <string>
#include <vector>

#include "platform/sound/SoundPlayer.h"

namespace kd::test {

class RecordingSoundPlayer : public kd::SoundPlayer {
public:
    void Play(const std::string& path) override { played.push_back(path); }
    void Beep() override { ++beeps; }

    std::vector<std::string> played;
    int beeps = 0;
};

} // namespace kd::test
