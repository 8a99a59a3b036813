// Cookbook biquads (see biquad.h).
#include "tools/audiokit/biquad.h"

#include <cmath>

namespace qs::audiokit {
namespace {

// Turns a frequency in Hz, with a q or a gain in dB, into the coefficients of a second-order
// filter and runs it over interleaved stereo. Each factory works out six terms, normalised()
// reduces them to five, and apply() uses those. No sample history is kept between calls, so
// filtering a buffer in pieces differs from filtering it whole.
constexpr double pi = 3.14159265358979323846;

double omega(double hz) { return 2 * pi * hz / sample_rate; }

}  // namespace

// Dividing by a0 gives the current output a weight of 1, so apply() needs no division per sample.
Biquad Biquad::normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

Biquad Biquad::high_pass(double hz, double q) {
    const double w = omega(hz), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    // The three b terms add up to zero, so a constant input settles to silence.
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::low_pass(double hz, double q) {
    const double w = omega(hz), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::low_shelf(double hz, double gain_db) {
    // The divisor is 40 because `a` is the square root of the linear gain: +6 dB gives a = 1.41,
    // and the shelf settles at a * a, about 2.
    const double a = std::pow(10.0, gain_db / 40), w = omega(hz), c = std::cos(w);
    const double alpha = std::sin(w) / 2 * std::sqrt(2.0), sa = 2 * std::sqrt(a) * alpha;
    return normalised(a * ((a + 1) - (a - 1) * c + sa),
                      2 * a * ((a - 1) - (a + 1) * c),
                      a * ((a + 1) - (a - 1) * c - sa),
                      (a + 1) + (a - 1) * c + sa,
                      -2 * ((a - 1) + (a + 1) * c),
                      (a + 1) + (a - 1) * c - sa);
}

Biquad Biquad::high_shelf(double hz, double gain_db) {
    const double a = std::pow(10.0, gain_db / 40), w = omega(hz), c = std::cos(w);
    const double alpha = std::sin(w) / 2 * std::sqrt(2.0), sa = 2 * std::sqrt(a) * alpha;
    return normalised(a * ((a + 1) + (a - 1) * c + sa),
                      -2 * a * ((a - 1) + (a + 1) * c),
                      a * ((a + 1) + (a - 1) * c - sa),
                      (a + 1) - (a - 1) * c + sa,
                      2 * ((a - 1) - (a + 1) * c),
                      (a + 1) - (a - 1) * c - sa);
}

Biquad Biquad::peak(double hz, double q, double gain_db) {
    const double a = std::pow(10.0, gain_db / 40), w = omega(hz), c = std::cos(w);
    const double alpha = std::sin(w) / (2 * q);
    return normalised(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

void Biquad::apply(Stereo& s) const {
    for (std::size_t channel = 0; channel < 2; ++channel) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (std::size_t i = channel; i < s.size(); i += 2) {
            const double x = s[i];
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            // The older value moves on before the newer one replaces it. The feedback keeps y in
            // double, not the rounded float stored in the buffer.
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            s[i] = static_cast<float>(y);
        }
    }
}

}  // namespace qs::audiokit
