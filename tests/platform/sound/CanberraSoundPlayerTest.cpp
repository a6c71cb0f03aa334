/*
 * Plays sounds through CanberraSoundPlayer without needing audio hardware and judges the outcome
 * by its tally of played and dropped sounds. The first case sends output to a null device, so a
 * valid wave counts as played while missing, broken or unnamed files and the bell count as
 * dropped. The second names a driver that does not exist, so everything is dropped. In both, the
 * environment is set up before the player is made.
 */
#include "platform/sound/CanberraSoundPlayer.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

// Writes the lowest byte first: 8000, which is 0x1F40, with size 4 gives 40 1F 00 00.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM wave file of a few milliseconds of silence.
std::string ShortWave()
{
    constexpr std::uint32_t kRate = 8000;
    // 80 samples of two bytes are 160 bytes, or 10 milliseconds at 8000 samples a second.
    constexpr std::uint32_t kDataSize = 2 * 80;
    std::string bytes = "RIFF";
    // A RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus 160 of data.
    PutLittleEndian(bytes, 36 + kDataSize, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2); // PCM
    PutLittleEndian(bytes, 1, 2); // channels
    PutLittleEndian(bytes, kRate, 4);
    // Bytes per second, followed by the bytes in one sample frame and the bits in one sample; the
    // three have to agree with each other.
    PutLittleEndian(bytes, kRate * 2, 4);
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    bytes += "data";
    PutLittleEndian(bytes, kDataSize, 4);
    bytes.append(kDataSize, '\0');
    return bytes;
}

// The sound output pinned to ALSA's null device and a sound theme without a
// bell, so that every machine plays the same way; the lookup cache stays in
// the folder too.
class NullOutput {
public:
    // Has to come first: the members below write into this folder or point at it, and being
    // destroyed in reverse order they go before it does.
    const kd::test::TempFolder folder {"kadrum-sound"};

private:
    // Kept as a member because alsa_ below is given a pointer into this string.
    const std::string config_ = folder.Write("asound.conf", "pcm.!default { type null }\n").string();
    const kd::test::ScopedEnvironment driver_ {"CANBERRA_DRIVER", "alsa"};
    const kd::test::ScopedEnvironment alsa_ {"ALSA_CONFIG_PATH", config_.c_str()};
    const kd::test::ScopedEnvironment data_ {"XDG_DATA_DIRS", folder.Path().c_str()};
    const kd::test::ScopedEnvironment home_ {"XDG_DATA_HOME", folder.Path().c_str()};
    const kd::test::ScopedEnvironment cache_ {"XDG_CACHE_HOME", folder.Path().c_str()};
};

struct Sound {
    const char* name;
    std::optional<std::string> bytes; // none: no such file
    bool plays;
};

TEST(CanberraSoundPlayerTest, AWaveFilePlaysAndWhatCannotPlayIsDropped)
{
    const NullOutput output;
    const Sound sounds[] = {
        {"short.wav", ShortWave(), true},
        {"missing.wav", std::nullopt, false},
        {"broken.wav", "RIFF....WAVE", false},
    };
    kd::CanberraSoundPlayer player;
    // A second round: nothing of the first one stands in the way.
    for (int round = 0; round < 2; ++round) {
        for (const Sound& sound : sounds) {
            SCOPED_TRACE(sound.name);
            const std::filesystem::path file =
                sound.bytes ? output.folder.Write(sound.name, *sound.bytes) : output.folder.Path() / sound.name;
            // A copy taken before the call, so the checks see what this one sound added, whatever
            // earlier rounds left in the tally.
            const kd::CanberraSoundPlayer::Tally before = player.GetTally();
            player.Play(file.string());
            const kd::CanberraSoundPlayer::Tally after = player.GetTally();
            EXPECT_EQ(after.played - before.played, sound.plays ? 1 : 0);
            EXPECT_EQ(after.dropped - before.dropped, sound.plays ? 0 : 1);
        }
    }
    player.Play("");
    // Two unplayable files in each of two rounds make 4, and the empty name adds the fifth.
    EXPECT_EQ(player.GetTally().dropped, 5);

    // The theme has no bell.
    for (int i = 0; i < 100; ++i)
        player.Beep();
    EXPECT_EQ(player.GetTally().played, 2);
    // Each of the 100 beeps counts as one drop on top of the 5, and none may raise the played
    // count.
    EXPECT_EQ(player.GetTally().dropped, 105);
}

TEST(CanberraSoundPlayerTest, WithoutAnyUsableOutputTheSoundsAreDropped)
{
    const kd::test::ScopedEnvironment driver("CANBERRA_DRIVER", "no-such-driver");
    const kd::test::TempFolder folder("kadrum-sound");
    kd::CanberraSoundPlayer player;
    // The same valid wave that plays in the other test, so here only the driver can be the reason
    // for the drop.
    player.Play(folder.Write("short.wav", ShortWave()).string());
    player.Play((folder.Path() / "missing.wav").string());
    player.Play("");
    for (int i = 0; i < 100; ++i)
        player.Beep();
    EXPECT_EQ(player.GetTally().played, 0);
    // Three Play calls and 100 beeps, each counted exactly once.
    EXPECT_EQ(player.GetTally().dropped, 103);
}

} // namespace
