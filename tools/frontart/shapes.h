// Vector shapes for the art generator: each shape is an inside test over
// continuous coordinates plus a bounding rectangle, rasterised into a coverage
// mask by 4 x 4 supersampling, which gives smooth edges at small sizes.
#pragma once

#include <functional>
#include <vector>

#include "tools/frontart/raster.h"

namespace qs::frontart {

// A point in picture coordinates (pixel centres at half-integers).
struct Point {
    double x = 0;
    double y = 0;
};

// A region of the plane with a bounding rectangle for fast rasterising.
struct Shape {
    std::function<bool(double x, double y)> inside;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// A filled polygon (even-odd rule).
Shape polygon(std::vector<Point> points);
// An axis-aligned rectangle from (left, top) to (right, bottom).
Shape rectangle(double left, double top, double right, double bottom);
// An ellipse with its radii turned by angle degrees (clockwise on screen).
Shape ellipse(double cx, double cy, double rx, double ry, double angle = 0);
// A stroke from a to b whose half-width goes from ra to rb, round ends.
Shape capsule(Point a, Point b, double ra, double rb);
// A ring between two radii of circles around one centre.
Shape ring(double cx, double cy, double inner, double outer);
// Points inside a but not inside b.
Shape difference(Shape a, Shape b);
// Points inside any of the shapes.
Shape united(std::vector<Shape> shapes);

// Rasterises the shape into a new mask of the given size.
Mask rasterise(const Shape& shape, int width, int height);
// Adds the shape's coverage into an existing mask (keeping the maximum).
void add_shape(Mask& mask, const Shape& shape);

}  // namespace qs::frontart
