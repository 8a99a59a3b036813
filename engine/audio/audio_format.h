// The one format everything is mixed in: 44,100 Hz, two interleaved float
// channels (left, right) in -1..1.
#pragma once

namespace qs {

// Sample frames per second of the mix and of every device and file it feeds.
inline constexpr int mix_rate = 44100;
// Channels of the mix (left, right).
inline constexpr int mix_channels = 2;

}  // namespace qs

#include <cstdint>

namespace qs {

// Whether a voice starts again at its end.
enum class Looping : std::uint8_t { Once, Repeat };

}  // namespace qs
