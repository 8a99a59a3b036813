// Which stretches of a frame's rows have been drawn into since they were last
// filled with the clear colour.
//
// A song room clears its whole frame every step, yet most of it is drawn into
// nowhere (the lane scale is four rails and a few tick rows). The canvas keeps
// this record so that a clear of the colour already there refills only the
// stretches something drew into: far less memory to write, and the frame's
// working set stays in cache.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace qs::gfx {

class DrawnStretches {
public:
    // Pixels in one stretch: 16 bytes, one vector store.
    static constexpr int k_pixels = 4;

    // A record for a width x height frame with every stretch marked.
    void reset(int width, int height) {
        m_width = width;
        m_stretches = (width + k_pixels - 1) / k_pixels;
        m_words_per_row = (m_stretches + 63) / 64;
        m_bits.assign(static_cast<std::size_t>(m_words_per_row) * std::max(0, height), 0);
        m_height = height;
        mark_all();
    }

    // Marks the stretches holding columns [x0, x1) of row y (0 <= x0, x1 <= width).
    void mark(int y, long long x0, long long x1) {
        if (x0 >= x1) {
            return;
        }
        const auto first = static_cast<int>(x0 / k_pixels);
        const auto last = static_cast<int>((x1 - 1) / k_pixels);
        std::uint64_t* row = m_bits.data() + static_cast<std::size_t>(y) * m_words_per_row;
        for (int w = first / 64; w <= last / 64; ++w) {
            const int lo = w == first / 64 ? first % 64 : 0;
            const int hi = w == last / 64 ? last % 64 : 63;
            row[w] |= (~std::uint64_t{0} >> (63 - hi)) & (~std::uint64_t{0} << lo);
        }
    }

    void mark_all() {
        for (int y = 0; y < m_height; ++y) {
            mark(y, 0, m_width);
        }
    }

    // Unmarks row y, calling fill(first column, column count) for each run
    // of marked stretches within one word (up to 64 stretches, 256 columns),
    // fewer columns where the row ends.
    template <class Fill>
    void take_row(int y, Fill&& fill) {
        std::uint64_t* row = m_bits.data() + static_cast<std::size_t>(y) * m_words_per_row;
        for (int w = 0; w < m_words_per_row; ++w) {
            std::uint64_t bits = row[w];
            row[w] = 0;
            const int base = w * 64;
            while (bits != 0) {
                const int first = std::countr_zero(bits);
                const int count = std::countr_one(bits >> first);
                bits = count + first >= 64 ? 0 : bits & (~std::uint64_t{0} << (first + count));
                const int x = (base + first) * k_pixels;
                fill(x, std::min(count * k_pixels, m_width - x));
            }
        }
    }

    // Row y's record: words_per_row() words, a bit per stretch.
    std::uint64_t* row_words(int y) {
        return m_bits.data() + static_cast<std::size_t>(y) * m_words_per_row;
    }
    int words_per_row() const { return m_words_per_row; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_stretches = 0;
    int m_words_per_row = 0;
    std::vector<std::uint64_t> m_bits;  // a bit per stretch, rows of whole words
};

}  // namespace qs::gfx
