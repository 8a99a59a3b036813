// Scanning pictures into coverage runs, and the cache that keeps them.
#include "engine/gfx/picture_runs.h"

#include <cstring>
#include <unordered_map>

namespace qs::gfx {

namespace {

// A cache that grows past this many pictures is emptied, so a program that keeps
// making new pictures cannot grow it without end; the game has a few dozen.
constexpr std::size_t k_cache_limit = 4096;

// Stretches shorter than this are laid pixel by pixel when their alpha does
// not vary: for a pixel or two that is cheaper, and neighbouring short
// stretches (a rail with soft edges) become one run.
constexpr int k_min_flat_run = 8;

// The first row of the picture with the bytes of row y: `firsts` maps a hash
// of each row's bytes to the first row with it. Rows whose hash an earlier,
// different row has taken count as their own.
int first_alike(std::unordered_map<std::uint64_t, int>& firsts, const std::uint8_t* data, int y,
                int w) {
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;
    const std::uint8_t* row = data + static_cast<std::size_t>(y) * bytes;
    // FNV-1a over eight bytes at a time: a hash only has to tell rows apart.
    std::uint64_t hash = 14695981039346656037ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, row + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
    }
    for (; i < bytes; ++i) {
        hash = (hash ^ row[i]) * 1099511628211ull;
    }
    const auto [found, added] = firsts.try_emplace(hash, y);
    if (added) {
        return y;
    }
    const int first = found->second;
    return std::memcmp(data + static_cast<std::size_t>(first) * bytes, row, bytes) == 0 ? first : y;
}

}  // namespace

PictureRuns::PictureRuns(const Image& image) {
    const int w = image.width;
    const int h = image.height;
    m_row_start.reserve(static_cast<std::size_t>(h) + 1);
    m_row_start.push_back(0);
    const std::uint8_t* data = image.rgba.data();
    m_row_class.reserve(static_cast<std::size_t>(h));
    std::unordered_map<std::uint64_t, int> row_firsts;
    m_uniform = w > 0 && h > 0;
    if (m_uniform) {
        std::memcpy(m_uniform_pixel.data(), data, 4);
    }
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = data + static_cast<std::size_t>(y) * w * 4;
        int x = 0;
        while (x < w) {
            const std::uint8_t a = row[4 * x + 3];
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 255;
            const int begin = x;
            bool even = true;
            while (x < w && row[4 * x + 3] != 0 && (row[4 * x + 3] == 255) == opaque) {
                even = even && row[4 * x + 3] == a;
                ++x;
            }
            Coverage coverage =
                opaque ? Coverage::Opaque : (even ? Coverage::Even : Coverage::Uneven);
            if (x - begin < k_min_flat_run) {
                coverage = Coverage::Uneven;
            }
            const bool joins = m_runs.size() > m_row_start.back() && m_runs.back().end == begin &&
                               m_runs.back().coverage == Coverage::Uneven &&
                               coverage == Coverage::Uneven;
            if (joins) {
                m_runs.back().end = x;
            } else {
                m_runs.push_back(CoverageRun{begin, x, coverage, a});
            }
        }
        for (std::size_t i = m_row_start.back(); i < m_runs.size(); ++i) {
            CoverageRun& run = m_runs[i];
            // A short stretch that is opaque throughout (a 3-pixel rail) is still
            // copied rather than blended.
            bool opaque = run.coverage == Coverage::Uneven;
            for (int px = run.begin; opaque && px < run.end; ++px) {
                opaque = row[4 * px + 3] == 255;
            }
            if (opaque) {
                run.coverage = Coverage::Opaque;
                run.alpha = 255;
            }
            run.offset = m_pixels.size();
            m_pixels.insert(m_pixels.end(), row + 4 * run.begin, row + 4 * run.end);
        }
        m_row_start.push_back(m_runs.size());
        m_row_class.push_back(first_alike(row_firsts, data, y, w));
        for (int i = 0; m_uniform && i < w; ++i) {
            m_uniform = std::memcmp(row + 4 * i, m_uniform_pixel.data(), 4) == 0;
        }
    }
}

const PictureRuns& PictureRunCache::runs_of(const Image& image) {
    const std::uint8_t* key = image.rgba.data();
    auto found = m_entries.find(key);
    if (found != m_entries.end() && found->second.width == image.width &&
        found->second.height == image.height) {
        return found->second.runs;
    }
    if (found != m_entries.end()) {
        m_entries.erase(found);
    } else if (m_entries.size() >= k_cache_limit) {
        m_entries.clear();
    }
    return m_entries.emplace(key, Entry{image.width, image.height, PictureRuns(image)})
        .first->second.runs;
}

}  // namespace qs::gfx
