// Where a picture is see-through, opaque or partly covered, row by row.
//
// Most of what the game draws is empty: the lane scale is transparent but for
// its rails and tick rows, a note is a disc in a square. A picture's runs list,
// for each row, the stretches of pixels that are fully opaque, evenly or
// unevenly see-through; what lies between them is fully transparent and costs nothing to
// draw. A picture of one colour throughout is marked so it can be laid down
// as a plain fill.
//
// The cache keys a picture by the address of its pixels and its size, so a
// picture must keep its pixels unchanged while it stays at one address (the
// game's pictures are loaded once and never change).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/data/game_data.h"

namespace qs::gfx {

// How much of the picture below a run of pixels lets through.
enum class Coverage : std::uint8_t {
    Opaque,  // alpha 255 throughout
    Even,    // one alpha between 1 and 254 throughout a stretch long enough to lay as one
    Uneven,  // alphas between 1 and 255 that vary, or a short see-through stretch (soft edges)
};

// Picture columns [begin, end) of one row, all of one coverage.
struct CoverageRun {
    int begin = 0;
    int end = 0;
    Coverage coverage = Coverage::Opaque;
    std::uint8_t alpha = 255;  // the run's alpha, for Opaque and Even runs
    std::size_t offset = 0;    // where the run's pixels start in PictureRuns::pixels
};

// The coverage runs of every row of one picture.
class PictureRuns {
public:
    // Scans the picture once.
    explicit PictureRuns(const Image& image);

    // The runs of picture row y, left to right (none if the row is fully transparent).
    std::span<const CoverageRun> row(int y) const {
        return {m_runs.data() + m_row_start[static_cast<std::size_t>(y)],
                m_runs.data() + m_row_start[static_cast<std::size_t>(y) + 1]};
    }
    // The pixels of `run` (straight RGBA, run.end - run.begin of them), kept
    // packed together so drawing a sparse picture reads little memory.
    const std::uint8_t* pixels(const CoverageRun& run) const {
        return m_pixels.data() + run.offset;
    }
    // The first row whose pixels are byte for byte those of row y (y itself
    // if no earlier row is), so rows that draw alike can be told apart cheaply.
    int row_class(int y) const { return m_row_class[static_cast<std::size_t>(y)]; }
    // Whether every pixel has the same four channels.
    bool uniform() const { return m_uniform; }
    // That one pixel when uniform (straight RGBA).
    const std::array<std::uint8_t, 4>& uniform_pixel() const { return m_uniform_pixel; }

private:
    std::vector<CoverageRun> m_runs;
    std::vector<std::size_t> m_row_start;  // height + 1 offsets into m_runs
    std::vector<std::uint8_t> m_pixels;    // every run's pixels, run after run
    std::vector<int> m_row_class;
    bool m_uniform = false;
    std::array<std::uint8_t, 4> m_uniform_pixel{};
};

// The runs of each picture drawn so far, worked out on first use.
class PictureRunCache {
public:
    // The runs of `image`, scanned now if this picture (address and size) is new.
    const PictureRuns& runs_of(const Image& image);

private:
    struct Entry {
        int width = 0;
        int height = 0;
        PictureRuns runs;
    };
    std::unordered_map<const std::uint8_t*, Entry> m_entries;
};

}  // namespace qs::gfx
