// WAV output of the art generator: 16-bit PCM, interleaved channels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qs::frontart {

// Interleaved 16-bit samples with their layout.
struct PcmSound {
    int channels = 2;
    int sample_rate = 44100;
    std::vector<std::int16_t> samples;
    // Number of sample frames (one sample per channel each).
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// Writes a canonical RIFF/WAVE file; false with error filled when it cannot.
bool write_wav(const std::string& path, const PcmSound& sound, std::string& error);

} // namespace qs::frontart
