// The soft output limiter (see limiter.h).
#include "engine/audio/limiter.h"

#include <cmath>

namespace qs {

float limit_sample(float sample) {
    const float magnitude = std::fabs(sample);
    if (magnitude <= limiter_knee) {
        return sample;
    }
    // tanh keeps the slope 1 at the knee and approaches full scale.
    constexpr float headroom = 1.0f - limiter_knee;
    const float bent = limiter_knee + headroom * std::tanh((magnitude - limiter_knee) / headroom);
    return std::copysign(std::fmin(bent, 1.0f), sample);
}

void limit_samples(std::span<float> samples) {
    for (float& sample : samples) {
        sample = limit_sample(sample);
    }
}

}  // namespace qs
