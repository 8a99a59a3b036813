// The sample format every audio tool works in: interleaved stereo floats at
// 44,100 frames per second, full scale at +-1.
#pragma once

#include <cstddef>
#include <vector>

namespace qs::audiokit {

inline constexpr int sample_rate = 44100;

// Interleaved left/right samples.
using Stereo = std::vector<float>;

// Frames of a stereo buffer.
inline std::size_t frames_of(const Stereo& s) { return s.size() / 2; }

// The frame nearest to a time in seconds.
inline long frame_at(double seconds) {
    return static_cast<long>(seconds * sample_rate + (seconds >= 0 ? 0.5 : -0.5));
}

// Adds `source` into `target` from frame `at` on, scaled by `gain`; the part
// that falls outside `target` is dropped.
void mix_into(Stereo& target, const Stereo& source, long at, float gain);

// Makes a buffer loop: what rings on past `loop_frames` is added onto the
// start, as it would sound when the loop comes round, and the buffer is cut
// to `loop_frames`.
void fold_into_loop(Stereo& s, std::size_t loop_frames);

}  // namespace qs::audiokit
