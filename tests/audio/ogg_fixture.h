// Test and benchmark fixtures: Ogg Vorbis files encoded on the spot with
// the media module's encoder, so no audio file needs to be kept in the tree.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qs::testing {

// Encodes `frames` frames of `channels` channels at `rate` Hz, sample (frame,
// channel) given by `sample`, to `path`; false with the reason in `error`.
bool write_ogg(const std::string& path, int channels, int rate, std::size_t frames,
               const std::function<float(std::size_t frame, int channel)>& sample,
               std::string& error);

// A tone: a sine of `hz` at `amplitude`, on channel c shifted by c quarter turns.
std::function<float(std::size_t, int)> tone(double hz, double amplitude, int rate);

}  // namespace qs::testing
