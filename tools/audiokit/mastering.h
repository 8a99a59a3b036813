// The last stage before encoding: bring a mix to a target integrated
// loudness with a true-peak ceiling, like a mastering engineer's gain and
// brick-wall limiter.
//
// The plan (one gain and a per-frame limiter gain) can be worked out on
// several versions of one piece at once and applied to each, so versions
// that differ in a few places stay equal everywhere else.
#pragma once

#include <vector>

#include "tools/audiokit/stereo.h"

namespace qs::audiokit {

struct MasterTarget {
    double lufs = -16.0;         // integrated loudness
    double true_peak_db = -2.0;  // ceiling, leaving room for the encoder's overshoot
};

// A gain and the limiter's gain curve, frame by frame.
struct MasterPlan {
    double gain = 1.0;
    std::vector<float> limiter;
};

// Works out the plan: the loudness is measured on the first version, the
// limiter follows the loudest of all versions at each frame.
MasterPlan plan_master(const std::vector<const Stereo*>& versions, const MasterTarget& target);

// Applies a plan in place.
void apply_master(const MasterPlan& plan, Stereo& s);

// Both in one for a single version.
void master(Stereo& s, const MasterTarget& target);

}  // namespace qs::audiokit
