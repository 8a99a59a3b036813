// Path geometry along straight segments.
#include "engine/core/paths.h"

#include <algorithm>
#include <cmath>

namespace qs {
namespace {

// Three points make two segments when open and three when closed; fewer than two points make none.
std::size_t segment_count(const Path& path) {
    if (path.points.size() < 2) {
        return 0;
    }
    return path.closed ? path.points.size() : path.points.size() - 1;
}

// The modulo leads the closing segment from the last point back to point 0.
const PathPoint& segment_end(const Path& path, std::size_t i) {
    return path.points[(i + 1) % path.points.size()];
}

}  // namespace

double path_length(const Path& path) {
    double length = 0;
    for (std::size_t i = 0; i < segment_count(path); ++i) {
        const PathPoint& a = path.points[i];
        const PathPoint& b = segment_end(path, i);
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    return length;
}

// The length must be path_length of this same path. For points (0, 0), (10, 0), (10, 30) it is 40;
// position 0.5 leaves 10 after the first piece, a third of the second, giving (10, 10).
PathSample path_sample(const Path& path, double length, double position) {
    if (path.points.empty()) {
        return {};
    }
    const PathPoint& first = path.points.front();
    const std::size_t segments = segment_count(path);
    if (segments == 0 || length <= 0) {
        return PathSample{first.x, first.y, first.speed};
    }
    double remaining = std::clamp(position, 0.0, 1.0) * length;
    for (std::size_t i = 0; i < segments; ++i) {
        const PathPoint& a = path.points[i];
        const PathPoint& b = segment_end(path, i);
        const double piece = std::hypot(b.x - a.x, b.y - a.y);
        // The last segment takes whatever rounding leaves over, and t is capped at 1.
        if (remaining <= piece || i + 1 == segments) {
            // A piece of zero length goes straight to its end, avoiding a division by zero.
            const double t = piece > 0 ? std::min(remaining / piece, 1.0) : 1.0;
            return PathSample{
                a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.speed + (b.speed - a.speed) * t};
        }
        remaining -= piece;
    }
    return PathSample{first.x, first.y, first.speed};
}

}  // namespace qs
