// The canvas's wide pixel loops. On x86-64 each is built twice, for AVX2
// (sixteen 16-bit lanes) and for any x86-64 processor, and the loader picks
// the one the processor runs; the arithmetic is integer, so both give the
// same bytes.
#include "engine/gfx/pixel_ops.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define QS_WIDE_LOOPS __attribute__((target_clones("avx2", "default")))
#else
#define QS_WIDE_LOOPS
#endif

namespace qs::gfx {

QS_WIDE_LOOPS void blend_run(std::uint8_t* dst, int count, std::uint8_t r, std::uint8_t g,
                             std::uint8_t b, std::uint32_t a) {
    if (a == 0 || count <= 0) {
        return;
    }
    if (a == 255) {
        for (int i = 0; i < count; ++i) {
            dst[4 * i + 0] = r;
            dst[4 * i + 1] = g;
            dst[4 * i + 2] = b;
            dst[4 * i + 3] = 255;
        }
        return;
    }
    // The source's share is the same for the whole run; only the destination
    // varies. Four pixels (16 channels) at a time keep the loop vector-wide.
    const std::uint16_t keep = static_cast<std::uint16_t>(255 - a);
    const std::uint16_t share[4] = {static_cast<std::uint16_t>(r * a),
                                    static_cast<std::uint16_t>(g * a),
                                    static_cast<std::uint16_t>(b * a),
                                    static_cast<std::uint16_t>(255 * a)};
    std::uint16_t shares[16];
    for (int j = 0; j < 16; ++j) {
        shares[j] = share[j & 3];
    }
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint8_t* p = dst + 4 * i;
        for (int j = 0; j < 16; ++j) {
            p[j] = div255_16(
                static_cast<std::uint16_t>(shares[j] + static_cast<std::uint16_t>(p[j] * keep)));
        }
    }
    for (; i < count; ++i) {
        std::uint8_t* p = dst + 4 * i;
        for (int j = 0; j < 4; ++j) {
            p[j] = div255_16(
                static_cast<std::uint16_t>(share[j] + static_cast<std::uint16_t>(p[j] * keep)));
        }
    }
}

QS_WIDE_LOOPS void blend_opaque_pixels(std::uint8_t* dst, const std::uint8_t* src, int count,
                                       std::uint32_t a) {
    const std::uint16_t share = static_cast<std::uint16_t>(a);
    const std::uint16_t keep = static_cast<std::uint16_t>(255 - a);
    const int bytes = 4 * count;
    for (int j = 0; j < bytes; ++j) {
        dst[j] = div255_16(static_cast<std::uint16_t>(static_cast<std::uint16_t>(src[j] * share) +
                                                      static_cast<std::uint16_t>(dst[j] * keep)));
    }
}

QS_WIDE_LOOPS void blend_covered_pixels(std::uint8_t* dst, std::size_t dst_stride,
                                        const std::uint8_t* src, const std::uint8_t* cover,
                                        std::size_t src_stride, int count, int rows) {
    const int bytes = 4 * count;
    for (int y = 0; y < rows; ++y, dst += dst_stride, src += src_stride, cover += src_stride) {
        for (int j = 0; j < bytes; ++j) {
            const std::uint16_t a = cover[j];
            dst[j] = div255_16(
                static_cast<std::uint16_t>(static_cast<std::uint16_t>(src[j] * a) +
                                           static_cast<std::uint16_t>(dst[j] * (255 - a))));
        }
    }
}

}  // namespace qs::gfx
