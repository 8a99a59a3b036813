// The intro chant (see chant.h).
#include "tools/chantgen/chant.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/audiokit/stereo.h"

namespace qs::chant {
namespace {

struct Call {
    const char* letter;
    double seconds;  // after the chant's start
    double hz;
};

// A, C sharp and E: the voice's range tops out near the last.
constexpr std::array<Call, 3> calls{{{"K", 0.0, 110.0}, {"R", 0.5, 138.59}, {"V", 1.0, 164.81}}};

// Two takes a little apart in pitch and time make a small crowd.
constexpr double second_take_ratio = 1.012;
constexpr long second_take_delay = 530;  // frames, 12 ms

void add(std::vector<double>& track, const std::vector<float>& sound, long at) {
    for (std::size_t i = 0;
         i < sound.size() && at + static_cast<long>(i) < static_cast<long>(track.size());
         ++i)
        track[static_cast<std::size_t>(at) + i] += sound[i];
}

}  // namespace

std::vector<std::int16_t> sing_chant(audiokit::Speaker& voice) {
    std::vector<double> left(chant_frames, 0.0), right(chant_frames, 0.0);
    for (const Call& c : calls) {
        const long at = audiokit::frame_at(c.seconds);
        const std::vector<float> first = voice.sing(c.letter, c.hz, 150);
        const std::vector<float> second = voice.sing(c.letter, c.hz * second_take_ratio, 150);
        add(left, first, at);
        add(right, second, at + second_take_delay);
        // Each take a little on the other side too, so neither side is bare.
        std::vector<float> quiet_first = first, quiet_second = second;
        for (float& v : quiet_first)
            v *= 0.4f;
        for (float& v : quiet_second)
            v *= 0.4f;
        add(right, quiet_first, at);
        add(left, quiet_second, at + second_take_delay);
    }
    // The stadium's echo: three repeats 0.3 s apart, each softer and on
    // alternate sides.
    const long delay = audiokit::frame_at(0.3);
    std::vector<double> dry_left = left, dry_right = right;
    double gain = 0.35;
    for (int repeat = 1; repeat <= 3; ++repeat, gain *= 0.5) {
        std::vector<double>& to_left = repeat % 2 ? right : left;
        std::vector<double>& to_right = repeat % 2 ? left : right;
        for (std::size_t n = static_cast<std::size_t>(delay * repeat); n < chant_frames; ++n) {
            to_left[n] += gain * dry_left[n - static_cast<std::size_t>(delay * repeat)];
            to_right[n] += gain * dry_right[n - static_cast<std::size_t>(delay * repeat)];
        }
    }
    // Loud but clear of full scale, and fading over the last 0.2 s.
    double peak = 1e-9;
    for (std::size_t n = 0; n < chant_frames; ++n)
        peak = std::max({peak, std::abs(left[n]), std::abs(right[n])});
    const double scale = 0.89 * 32767 / peak;
    const std::size_t fade = static_cast<std::size_t>(audiokit::frame_at(0.2));
    std::vector<std::int16_t> samples;
    samples.reserve(chant_frames * 2);
    for (std::size_t n = 0; n < chant_frames; ++n) {
        const double g = scale * std::min(1.0, static_cast<double>(chant_frames - n) / fade);
        samples.push_back(static_cast<std::int16_t>(std::lround(left[n] * g)));
        samples.push_back(static_cast<std::int16_t>(std::lround(right[n] * g)));
    }
    return samples;
}

}  // namespace qs::chant
