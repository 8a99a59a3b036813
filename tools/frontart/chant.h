// The intro chant "K", "R", "V": a small choir sings the three letter names
// in time with the intro's letters, which arrive 15 steps (0.5 s) apart from
// the moment the chant starts, over a low drum hit on each arrival.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Length of the chant in sample frames at 44,100 Hz (63 steps of the room).
inline constexpr std::size_t chant_frames = 92926;

// Synthesizes the chant: 44,100 Hz, 16-bit stereo, chant_frames frames.
PcmSound synthesize_chant();

}  // namespace qs::frontart
