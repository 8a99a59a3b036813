// The output limiter: the sum of many voices can pass full scale, and a plain
// conversion to 16 bits would then clip hard or wrap. Samples up to the knee
// pass unchanged; above it they bend smoothly towards full scale and never
// reach past it. Memoryless, so offline renders stay exact.
#pragma once

#include <span>

namespace qs {

// Level up to which samples pass untouched.
inline constexpr float limiter_knee = 0.75f;

// One sample through the limiter; the result lies in -1..1.
float limit_sample(float sample);

// Every sample of `samples` through the limiter, in place.
void limit_samples(std::span<float> samples);

}  // namespace qs
