// Where a buffer's energy lies: the share of a frequency band in the whole.
#pragma once

#include "tools/audiokit/stereo.h"

namespace qs::audiokit {

// Energy between `low_hz` and `high_hz` (fourth-order Butterworth band edges)
// against the energy of the whole signal, in dB (0 = all of it, negative
// below).
double band_balance_db(const Stereo& s, double low_hz, double high_hz);

}  // namespace qs::audiokit
