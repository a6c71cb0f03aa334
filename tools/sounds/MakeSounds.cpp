// kadrum-make-sounds FOLDER: writes the five alert sounds of the program
// folder as short PCM wave files (16-bit mono), each a few plain tones, so
// that the alerts tell apart by ear.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kRate = 22050;
constexpr double kLevel = 0.3 * 32767;
constexpr double kEdgeSeconds = 0.006; // fade in and out, so that no note clicks

struct Note {
    double hertz; // 0 for a pause
    int milliseconds;
};

struct Sound {
    const char* file;
    std::vector<Note> notes;
};

const std::vector<Sound>& Sounds()
{
    static const std::vector<Sound> sounds = {
        {"new_programs.wav", {{659.3, 120}, {880.0, 200}}},
        {"new_channels.wav", {{523.3, 110}, {659.3, 110}, {784.0, 180}}},
        {"reminder.wav", {{880.0, 90}, {0, 70}, {880.0, 90}, {0, 70}, {880.0, 160}}},
        {"new_versions.wav", {{392.0, 90}, {523.3, 90}, {659.3, 90}, {1046.5, 200}}},
        {"new_advices.wav", {{880.0, 150}, {698.5, 220}}},
    };
    return sounds;
}

std::vector<std::int16_t> Samples(const std::vector<Note>& notes)
{
    std::vector<std::int16_t> samples;
    for (const Note& note : notes) {
        const std::size_t count = kRate * static_cast<std::size_t>(note.milliseconds) / 1000;
        const double edge = kEdgeSeconds * kRate;
        for (std::size_t i = 0; i < count; ++i) {
            double value = 0;
            if (note.hertz > 0) {
                const double phase = 2 * std::numbers::pi * note.hertz * static_cast<double>(i) / kRate;
                const double envelope = std::min({1.0, static_cast<double>(i) / edge, static_cast<double>(count - i) / edge});
                // A little of the octave makes it less thin than a bare sine.
                value = kLevel * envelope * (0.8 * std::sin(phase) + 0.2 * std::sin(2 * phase));
            }
            samples.push_back(static_cast<std::int16_t>(std::lround(value)));
        }
    }
    return samples;
}

void Put16(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// RIFF/WAVE with one "fmt " (PCM) and one "data" chunk.
std::string WaveBytes(const std::vector<std::int16_t>& samples)
{
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    Put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, kRate);
    Put32(out, kRate * 2); // bytes per second
    Put16(out, 2);         // bytes per frame
    Put16(out, 16);        // bits per sample
    out += "data";
    Put32(out, dataSize);
    for (const std::int16_t sample : samples)
        Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kadrum-make-sounds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const Sound& sound : Sounds()) {
        const std::string bytes = WaveBytes(Samples(sound.notes));
        std::ofstream out(folder / sound.file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "kadrum-make-sounds: cannot write %s\n", (folder / sound.file).c_str());
            return 1;
        }
    }
    return 0;
}
