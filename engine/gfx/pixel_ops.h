// Pixel arithmetic shared by the canvas's drawing routines.
//
// Everything is integer arithmetic on straight 8-bit channels, so a frame is
// the same on every machine and in every build. Opacity is the drawing alpha
// turned into 0..255 by truncation (trunc(255 a), limited to 0..255): an alpha
// a hair above 1, such as 1.0149997, is fully opaque, and 0.5 gives 127.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace qs::gfx {

// round(v / 255) for 0 <= v <= 255 * 255, exactly, without a division.
constexpr std::uint32_t div255(std::uint32_t v) {
    const std::uint32_t t = v + 128;
    return (t + (t >> 8)) >> 8;
}

// Opacity 0..255 of a drawing alpha: trunc(255 a) limited to 0..255.
inline int opacity_from_alpha(double alpha) {
    const double scaled = std::trunc(255.0 * alpha);
    if (!(scaled > 0.0)) {
        return 0;  // also catches NaN
    }
    if (scaled >= 255.0) {
        return 255;
    }
    return static_cast<int>(scaled);
}

// An 8-bit colour from a blue-green-red integer (0x0000FF is red).
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// The red, green and blue channels of a bgr integer.
constexpr Rgb rgb_from_bgr(std::uint32_t bgr) {
    return Rgb{static_cast<std::uint8_t>(bgr & 0xFFu),
               static_cast<std::uint8_t>((bgr >> 8) & 0xFFu),
               static_cast<std::uint8_t>((bgr >> 16) & 0xFFu)};
}

// Channel c multiplied by blend channel m (255 leaves c unchanged).
constexpr std::uint8_t modulate(std::uint8_t c, std::uint8_t m) {
    return static_cast<std::uint8_t>(div255(std::uint32_t{c} * m));
}

// Normal blending of one straight RGBA source pixel of coverage `a` (0..255)
// over an RGBA destination pixel: what lies below keeps 255 - a. The source's
// own alpha channel is not used here; `a` already holds it.
inline void blend_pixel(std::uint8_t* dst, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint32_t a) {
    if (a == 0) {
        return;
    }
    if (a == 255) {
        dst[0] = r;
        dst[1] = g;
        dst[2] = b;
        dst[3] = 255;
        return;
    }
    const std::uint32_t keep = 255 - a;
    dst[0] = static_cast<std::uint8_t>(div255(r * a + dst[0] * keep));
    dst[1] = static_cast<std::uint8_t>(div255(g * a + dst[1] * keep));
    dst[2] = static_cast<std::uint8_t>(div255(b * a + dst[2] * keep));
    dst[3] = static_cast<std::uint8_t>(div255(255 * a + dst[3] * keep));
}

// blend_pixel without its shortcuts: coverage 0 keeps the destination and 255
// replaces it in the arithmetic too, so the bytes are the same.
inline void blend_pixel_in_full(std::uint8_t* dst, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                std::uint32_t a) {
    const std::uint32_t keep = 255 - a;
    dst[0] = static_cast<std::uint8_t>(div255(r * a + dst[0] * keep));
    dst[1] = static_cast<std::uint8_t>(div255(g * a + dst[1] * keep));
    dst[2] = static_cast<std::uint8_t>(div255(b * a + dst[2] * keep));
    dst[3] = static_cast<std::uint8_t>(div255(255 * a + dst[3] * keep));
}

// round(v / 255) in 16-bit arithmetic, for v <= 255 * 255; the same value as
// div255 (((v + 128) * 257) >> 16 is ((v + 128) + ((v + 128) >> 8)) >> 8 over
// that range), in a form the compiler turns into wide vector operations.
inline std::uint8_t div255_16(std::uint16_t v) {
    const std::uint16_t t = static_cast<std::uint16_t>(v + 128);
    return static_cast<std::uint8_t>((static_cast<std::uint32_t>(t) * 257u) >> 16);
}

// Blends one colour of coverage `a` over `count` consecutive RGBA pixels.
void blend_run(std::uint8_t* dst, int count, std::uint8_t r, std::uint8_t g, std::uint8_t b,
               std::uint32_t a);

// Blends `count` opaque RGBA pixels (alpha channels 255) over as many
// destination pixels, all at one coverage `a` (1..254): the same bytes as
// blend_pixel, in a form the compiler turns into wide vector operations.
void blend_opaque_pixels(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint32_t a);

// Blends `rows` rows of `count` opaque RGBA pixels (alpha channels 255) over
// as many destination pixels, each channel at its own coverage (0..255); rows
// lie `dst_stride` and `src_stride` bytes apart, the coverage laid out as the
// source. With a pixel's coverage in all four of its channels, the bytes of
// blend_pixel (coverage 0 keeps the pixel, 255 replaces it), in wide vector
// operations.
void blend_covered_pixels(std::uint8_t* dst, std::size_t dst_stride, const std::uint8_t* src,
                          const std::uint8_t* cover, std::size_t src_stride, int count, int rows);

// Copies `count` RGBA pixels. A short stretch (a 3-pixel rail) is copied
// pixel by pixel in line, cheaper than a call into the library for it.
inline void copy_pixels(std::uint8_t* dst, const std::uint8_t* src, int count) {
    if (count >= 8) {
        std::memcpy(dst, src, static_cast<std::size_t>(count) * 4);
        return;
    }
    for (int i = 0; i < count; ++i) {
        std::memcpy(dst + 4 * i, src + 4 * i, 4);
    }
}

// a mod m in 0..m-1 for any sign of a.
constexpr long long wrap(long long a, long long m) {
    const long long r = a % m;
    return r < 0 ? r + m : r;
}

// A double clamped into [lo, hi] and made an integer (so huge or NaN
// coordinates cannot overflow the conversion).
inline long long clamp_to_range(double v, long long lo, long long hi) {
    if (!(v > static_cast<double>(lo))) {
        return lo;
    }
    if (v > static_cast<double>(hi)) {
        return hi;
    }
    return static_cast<long long>(v);
}

// The destination pixel column (or row) whose centre lies at or after
// `position` rounded the way pixel centres decide it: a picture placed at a
// fractional position p lands with its first pixel on column ceil(p - 0.5).
// Positions far outside any canvas are pinned so the conversion stays defined.
inline long long pixel_offset(double position) {
    const double offset = std::ceil(position - 0.5);
    if (!(offset > -1e12)) {
        return -1000000000000LL;  // also NaN: lands nowhere
    }
    if (offset > 1e12) {
        return 1000000000000LL;
    }
    return static_cast<long long>(offset);
}

}  // namespace qs::gfx
