// Loudness as a listener hears it, measured with libebur128 (EBU R 128):
// integrated loudness in LUFS, true peak in dBTP, and short-term loudness
// (3 s windows) along a buffer.
#pragma once

#include <vector>

#include "tools/audiokit/stereo.h"

namespace qs::audiokit {

// Integrated loudness of the whole buffer, LUFS (-HUGE_VAL for silence).
double integrated_loudness(const Stereo& s);

// The highest true (inter-sample) peak of either channel, dBTP.
double true_peak_db(const Stereo& s);

// A quick estimate of the true peak, dBTP: the samples and, around every
// sample above half the peak, the points a quarter, half and three quarters
// of the way to the next, interpolated with a windowed sinc. Within about
// 0.1 dB of the measurement, at a small part of its cost.
double true_peak_estimate_db(const Stereo& s);

// Short-term loudness every `hop` seconds: value i is the loudness of the
// 3 s ending at i * hop (LUFS; -HUGE_VAL where the window is silent).
struct ShortTermLoudness {
    double hop = 0.1;
    std::vector<double> values;
    // The loudness of the 3 s window centred on time t (clamped to the buffer).
    double around(double t) const;
};
ShortTermLoudness short_term_loudness(const Stereo& s, double hop);

// Decibels of an amplitude ratio, and back.
double to_db(double amplitude);
double from_db(double db);

}  // namespace qs::audiokit
