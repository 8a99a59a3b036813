// Test fixtures for the sound module (see sound_fixture.h).
#include "tests/audio/sound_fixture.h"

#include <unistd.h>

#include <atomic>

namespace qs::testing {

// Builds sounds and game data in memory, hands out private folders and a log sink, and reads
// interleaved stereo mixes back. Constant sounds are made through the same builder as other
// embedded ones, so both get the 44,100 Hz rate. A sink writes into its LogLines under the mutex
// that lines() takes, so lines can be read while another thread logs.
Sound constant_sound(const std::string& name, int channels, std::size_t frames, std::int16_t level,
                     double volume) {
    return embedded_sound(
        name,
        channels,
        std::vector<std::int16_t>(frames * static_cast<std::size_t>(channels), level),
        volume);
}

Sound embedded_sound(const std::string& name, int channels, std::vector<std::int16_t> samples,
                     double volume) {
    Sound sound;
    sound.name = name;
    sound.kind = SoundKind::Embedded;
    sound.volume = volume;
    sound.channels = channels;
    sound.sample_rate = 44100;
    sound.samples = std::move(samples);
    return sound;
}

Sound streamed_sound(const std::string& name, double volume) {
    Sound sound;
    sound.name = name;
    sound.kind = SoundKind::Streamed;
    sound.volume = volume;
    sound.file = name + ".ogg";
    return sound;
}

GameData game_with(std::vector<Sound> sounds) {
    GameData data;
    data.sounds = std::move(sounds);
    return data;
}

TempDir::TempDir(const std::string& tag) {
    // The counter keeps folders of one process apart, the process id those of processes running
    // side by side.
    static std::atomic<int> counter{0};
    m_path =
        std::filesystem::temp_directory_path() /
        ("qs_audio_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

LogSink LogLines::sink() {
    return [this](std::string_view line) {
        std::lock_guard lock(m_mutex);
        m_lines.emplace_back(line);
    };
}

std::vector<std::string> LogLines::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::int16_t at(const std::vector<std::int16_t>& mix, std::size_t frame, int channel) {
    // Frame 3, channel 1 is sample 7; an index past the mix throws.
    return mix.at(frame * 2 + static_cast<std::size_t>(channel));
}

bool silent(const std::vector<std::int16_t>& mix, std::size_t first, std::size_t last) {
    // Frames beyond the end of the mix count as silent.
    for (std::size_t i = first * 2; i < last * 2 && i < mix.size(); ++i) {
        if (mix[i] != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace qs::testing
