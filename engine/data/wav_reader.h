// Reads the embedded sounds: RIFF/WAVE files of 16-bit PCM, mono or stereo,
// at 44,100 Hz. Anything else is refused with one line saying why.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qs {

// The samples of one WAV file.
struct WavData {
    int channels = 0;
    int sample_rate = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Parses a whole WAV file held in memory; on a fault returns nothing and sets
// `error`. Without `with_samples` the file is checked all the same, but its
// samples are left out.
std::optional<WavData> read_wav(std::span<const std::uint8_t> bytes, std::string& error,
                                bool with_samples = true);

}  // namespace qs
