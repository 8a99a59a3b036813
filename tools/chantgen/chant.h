// The intro chant: a voice calls the letter names "K", "R" and "V" in time
// with the intro's letters, which land 15 steps (0.5 s) apart from the
// moment the chant starts, on a rising triad; a short stadium echo carries
// the last call to the end. Sung by espeak-ng (audiokit/speech.h).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/audiokit/speech.h"

namespace qs::chant {

// Length of the chant in sample frames at 44,100 Hz (63 steps of the room).
inline constexpr std::size_t chant_frames = 92926;

// The chant as interleaved 16-bit stereo samples, chant_frames frames.
std::vector<std::int16_t> sing_chant(audiokit::Speaker& voice);

}  // namespace qs::chant
