// EBU R 128 measurements through libebur128 (see loudness.h).
#include "tools/audiokit/loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace qs::audiokit {
namespace {

struct StateDeleter {
    // ebur128_destroy wants the address of a handle so that it can null it; the by-value parameter
    // gives it a local one to clear.
    void operator()(ebur128_state* st) const { ebur128_destroy(&st); }
};
using State = std::unique_ptr<ebur128_state, StateDeleter>;

State make_state(int mode) {
    State st(ebur128_init(2, sample_rate, mode));
    if (!st)
        throw std::runtime_error("libebur128 cannot start");
    return st;
}

}  // namespace

// The floor keeps the logarithm finite: an amplitude of 0 gives 20 * log10(1e-12) = -240 dB, not
// minus infinity.
double to_db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-12)); }
double from_db(double db) { return std::pow(10.0, db / 20.0); }

double integrated_loudness(const Stereo& s) {
    State st = make_state(EBUR128_MODE_I);
    ebur128_add_frames_float(st.get(), s.data(), frames_of(s));
    double lufs = -HUGE_VAL;
    ebur128_loudness_global(st.get(), &lufs);
    return lufs;
}

double true_peak_db(const Stereo& s) {
    State st = make_state(EBUR128_MODE_TRUE_PEAK);
    ebur128_add_frames_float(st.get(), s.data(), frames_of(s));
    double peak = 0;
    for (unsigned channel = 0; channel < 2; ++channel) {
        double p = 0;
        ebur128_true_peak(st.get(), channel, &p);
        peak = std::max(peak, p);
    }
    return to_db(peak);
}

double true_peak_estimate_db(const Stereo& s) {
    constexpr int half = 8;
    constexpr double pi = 3.14159265358979323846;
    // Taps for the points at 1/4, 2/4 and 3/4 between sample n and n + 1,
    // over samples n - 7 ... n + 8, Hann-windowed and normalised.
    double taps[3][2 * half];
    for (int p = 0; p < 3; ++p) {
        const double f = (p + 1) / 4.0;
        double sum = 0;
        for (int k = 0; k < 2 * half; ++k) {
            // x is the distance from the interpolated point to tap k. With f = 0.25, k = 7 is
            // sample n at x = -0.25 and k = 8 is sample n + 1 at x = 0.75. Since f is never whole,
            // x is never 0 and the sinc below needs no special case.
            const double x = (k - half + 1) - f;
            const double sinc = std::sin(pi * x) / (pi * x);
            const double window = 0.5 + 0.5 * std::cos(pi * x / half);
            taps[p][k] = sinc * window;
            sum += taps[p][k];
        }
        // Scaling the taps to sum to 1 lets a constant signal pass at its own level.
        for (double& t : taps[p])
            t /= sum;
    }
    float sample_peak = 0;
    for (float v : s)
        sample_peak = std::max(sample_peak, std::abs(v));
    double peak = sample_peak;
    const long frames = static_cast<long>(frames_of(s));
    for (int channel = 0; channel < 2; ++channel) {
        // Taps that reach past either end read the first or last frame again.
        auto at = [&](long n) {
            return s[static_cast<std::size_t>(std::clamp(n, 0L, frames - 1)) * 2 + channel];
        };
        for (long n = 0; n + 1 < frames; ++n) {
            // sample_peak spans both channels, so a channel that stays below half of the louder
            // one's peak is skipped altogether.
            if (std::max(std::abs(at(n)), std::abs(at(n + 1))) < sample_peak * 0.5f)
                continue;
            for (const auto& t : taps) {
                double y = 0;
                for (int k = 0; k < 2 * half; ++k)
                    y += t[k] * at(n - half + 1 + k);
                peak = std::max(peak, std::abs(y));
            }
        }
    }
    return to_db(peak);
}

ShortTermLoudness short_term_loudness(const Stereo& s, double hop) {
    ShortTermLoudness result;
    result.hop = hop;
    State st = make_state(EBUR128_MODE_S);
    const std::size_t frames = frames_of(s);
    const std::size_t step = static_cast<std::size_t>(std::lround(hop * sample_rate));
    // Value 0 stands for time 0, before any frame is fed, which keeps index i at time i * hop.
    result.values.push_back(-HUGE_VAL);
    // A tail shorter than one step is not measured.
    for (std::size_t pos = 0; pos + step <= frames; pos += step) {
        ebur128_add_frames_float(st.get(), s.data() + pos * 2, step);
        double lufs = -HUGE_VAL;
        ebur128_loudness_shortterm(st.get(), &lufs);
        result.values.push_back(lufs);
    }
    return result;
}

double ShortTermLoudness::around(double t) const {
    // Values are indexed by the end of their window, 1.5 s after its centre: t = 2 with a hop of
    // 0.1 reads value 35, the window from 0.5 to 3.5 s.
    const long i = std::lround((t + 1.5) / hop);
    const long last = static_cast<long>(values.size()) - 1;
    return values[static_cast<std::size_t>(std::clamp(i, 0L, last))];
}

}  // namespace qs::audiokit
