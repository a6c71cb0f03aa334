#include "platform/sound/CanberraSoundPlayer.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM wave file of a few milliseconds of silence.
std::string ShortWave()
{
    constexpr std::uint32_t kRate = 8000;
    constexpr std::uint32_t kDataSize = 2 * 80;
    std::string bytes = "RIFF";
    PutLittleEndian(bytes, 36 + kDataSize, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2); // PCM
    PutLittleEndian(bytes, 1, 2); // channels
    PutLittleEndian(bytes, kRate, 4);
    PutLittleEndian(bytes, kRate * 2, 4);
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    bytes += "data";
    PutLittleEndian(bytes, kDataSize, 4);
    bytes.append(kDataSize, '\0');
    return bytes;
}

// Whatever the machine has (a sound server, bare ALSA, no sound card at all),
// playing returns and the player goes away without waiting for the sounds.
void PlayEverything(kd::SoundPlayer& player, const kd::test::TempFolder& folder)
{
    player.Play((folder.Path() / "missing.wav").string());
    player.Play(folder.Write("short.wav", ShortWave()).string());
    player.Play(folder.Write("broken.wav", "RIFF....WAVE").string());
    player.Play("");
    for (int i = 0; i < 100; ++i)
        player.Beep();
}

TEST(CanberraSoundPlayerTest, PlaysOrDropsEverySoundWithoutFailing)
{
    const kd::test::TempFolder folder("kadrum-sound");
    kd::CanberraSoundPlayer player;
    PlayEverything(player, folder);
    PlayEverything(player, folder);
}

TEST(CanberraSoundPlayerTest, WithoutAnyUsableOutputTheSoundsAreDropped)
{
    const kd::test::ScopedEnvironment driver("CANBERRA_DRIVER", "no-such-driver");
    const kd::test::TempFolder folder("kadrum-sound");
    kd::CanberraSoundPlayer player;
    PlayEverything(player, folder);
}

} // namespace
