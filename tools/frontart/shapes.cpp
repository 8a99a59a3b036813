// Vector shapes and their supersampled rasterising (see shapes.h).
#include "tools/frontart/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qs::frontart {

// Needs at least one point, since front() is read unchecked. The outline closes itself, so the
// first point need not be repeated.
Shape polygon(std::vector<Point> points) {
    Shape shape;
    shape.left = shape.right = points.front().x;
    shape.top = shape.bottom = points.front().y;
    for (const Point& p : points) {
        shape.left = std::min(shape.left, p.x);
        shape.right = std::max(shape.right, p.x);
        shape.top = std::min(shape.top, p.y);
        shape.bottom = std::max(shape.bottom, p.y);
    }
    // The points are moved into the test only after the bounds have been taken from them.
    shape.inside = [points = std::move(points)](double x, double y) {
        bool in = false;
        const std::size_t n = points.size();
        // j trails i by one and starts at the last point, which supplies the closing edge.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // Even-odd test: each edge crossed to the right of the point flips the result. For the
            // square 0..4, point (1, 1) crosses only the edge at x 4 and is inside; (-1, 1)
            // crosses two and is outside. The first condition also rules out horizontal edges, so
            // the division never sees zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                in = !in;
            }
        }
        return in;
    };
    return shape;
}

// Left and top belong to the rectangle, right and bottom do not, so neighbours sharing an edge
// never both claim a point.
Shape rectangle(double left, double top, double right, double bottom) {
    Shape shape{
        [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; },
        left,
        top,
        right,
        bottom};
    return shape;
}

// The angle is in degrees. The bounds use the larger radius in both directions, which is loose but
// holds for any rotation.
Shape ellipse(double cx, double cy, double rx, double ry, double angle) {
    const double t = angle * std::numbers::pi / 180.0;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const double reach = std::max(rx, ry);
    return Shape{[=](double x, double y) {
                     const double dx = x - cx;
                     const double dy = y - cy;
                     // Turns the offset into the ellipse's own axes, where the plain equation
                     // applies.
                     const double u = dx * c + dy * s;
                     const double v = -dx * s + dy * c;
                     return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0;
                 },
                 cx - reach,
                 cy - reach,
                 cx + reach,
                 cy + reach};
}

// A thick line with round ends whose radius runs evenly from ra at a to rb at b.
Shape capsule(Point a, Point b, double ra, double rb) {
    const double reach = std::max(ra, rb);
    return Shape{[=](double x, double y) {
                     const double vx = b.x - a.x;
                     const double vy = b.y - a.y;
                     const double len2 = vx * vx + vy * vy;
                     // t is the position of the nearest point on the line, 0 at a and 1 at b;
                     // clamping it makes the round ends. When a and b coincide t is 0, leaving a
                     // circle of radius ra.
                     double t = len2 > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / len2 : 0.0;
                     t = std::clamp(t, 0.0, 1.0);
                     const double px = a.x + vx * t - x;
                     const double py = a.y + vy * t - y;
                     // With radii 10 and 4, a point level with the middle has t 0.5 and is tested
                     // against 7.
                     const double r = ra + (rb - ra) * t;
                     return px * px + py * py <= r * r;
                 },
                 std::min(a.x, b.x) - reach,
                 std::min(a.y, b.y) - reach,
                 std::max(a.x, b.x) + reach,
                 std::max(a.y, b.y) + reach};
}

// Both rims count as inside, and an inner radius of 0 gives a full disc.
Shape ring(double cx, double cy, double inner, double outer) {
    return Shape{[=](double x, double y) {
                     const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                     return d2 <= outer * outer && d2 >= inner * inner;
                 },
                 cx - outer,
                 cy - outer,
                 cx + outer,
                 cy + outer};
}

// Keeps the bounds of a, as cutting b away can only shrink it. Both shapes are captured by copy,
// so the result does not depend on the arguments.
Shape difference(Shape a, Shape b) {
    Shape shape = a;
    shape.inside = [a, b](double x, double y) { return a.inside(x, y) && !b.inside(x, y); };
    return shape;
}

// The list must not be empty, because the first shape seeds the bounds.
Shape united(std::vector<Shape> shapes) {
    Shape shape = shapes.front();
    for (const Shape& s : shapes) {
        shape.left = std::min(shape.left, s.left);
        shape.top = std::min(shape.top, s.top);
        shape.right = std::max(shape.right, s.right);
        shape.bottom = std::max(shape.bottom, s.bottom);
    }
    shape.inside = [shapes = std::move(shapes)](double x, double y) {
        return std::any_of(
            shapes.begin(), shapes.end(), [&](const Shape& s) { return s.inside(x, y); });
    };
    return shape;
}

// Tests 16 points per pixel, so coverage comes in steps of 1/16: 8 hits give 0.5.
void add_shape(Mask& mask, const Shape& shape) {
    constexpr int samples = 4;
    // Only pixels near the shape's bounds are visited, with a margin of one and cut to the mask.
    // Bounds that are too small would therefore crop the shape, and one wholly off the mask leaves
    // the loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.top)) - 1);
    const int x1 = std::min(mask.width() - 1, static_cast<int>(std::ceil(shape.right)) + 1);
    const int y1 = std::min(mask.height() - 1, static_cast<int>(std::ceil(shape.bottom)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // The half step centres the samples in their cells, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel.
                    if (shape.inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)) {
                        ++hits;
                    }
                }
            }
            const float coverage = static_cast<float>(hits) / (samples * samples);
            // Keeps the larger coverage instead of adding, so shapes can be drawn into one mask
            // repeatedly without passing 1.
            mask.at(x, y) = std::max(mask.at(x, y), coverage);
        }
    }
}

// Starts from a zero mask, so the result holds this shape alone; add_shape is the one to use for
// collecting several.
Mask rasterise(const Shape& shape, int width, int height) {
    Mask mask(width, height);
    add_shape(mask, shape);
    return mask;
}

}  // namespace qs::frontart
