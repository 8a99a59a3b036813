// Band energy by filtering (see spectrum.h).
#include "tools/audiokit/spectrum.h"

#include <cmath>

#include "tools/audiokit/biquad.h"

namespace qs::audiokit {
namespace {

// The q values of the two sections of a fourth-order Butterworth filter.
constexpr double butterworth4_q[] = {0.54119610, 1.30656296};

double energy(const Stereo& s) {
    double sum = 0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return sum;
}

}  // namespace

double band_balance_db(const Stereo& s, double low_hz, double high_hz) {
    Stereo band = s;
    for (double q : butterworth4_q) {
        Biquad::high_pass(low_hz, q).apply(band);
        Biquad::low_pass(high_hz, q).apply(band);
    }
    return 10.0 * std::log10(std::max(energy(band), 1e-30) / std::max(energy(s), 1e-30));
}

}  // namespace qs::audiokit
