// Second-order filters from the well-known audio-EQ cookbook formulas, run
// in double precision over stereo buffers: the equaliser of the mastering
// and the band filters of the spectrum measurements.
#pragma once

#include "tools/audiokit/stereo.h"

namespace qs::audiokit {

class Biquad {
public:
    // Butterworth sections have q = 1/sqrt(2); cascades use other q values.
    static Biquad high_pass(double hz, double q);
    static Biquad low_pass(double hz, double q);
    // Shelves with a slope of 1; gain in dB.
    static Biquad low_shelf(double hz, double gain_db);
    static Biquad high_shelf(double hz, double gain_db);
    static Biquad peak(double hz, double q, double gain_db);

    // Filters both channels in place (each channel from a silent state).
    void apply(Stereo& s) const;

private:
    static Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

}  // namespace qs::audiokit
