// Path geometry: a path's length and the point and speed factor at a
// position from 0 (the first point) to 1 (the last; closed paths return to
// the first). Straight segments only.
#pragma once

#include "engine/data/game_data.h"

namespace qs {

struct PathSample {
    double x = 0;
    double y = 0;
    double speed = 100;  // speed factor in percent
};

// The length of the path's segments (with the closing one of a closed path).
double path_length(const Path& path);
// The point of the path at `position` (clamped to 0..1).
PathSample path_sample(const Path& path, double length, double position);

}  // namespace qs
