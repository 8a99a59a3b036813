// A frame's drawing calls, kept to be drawn when the frame is read or ended,
// and the frame rows each call draws into.
//
// A song room draws much the same frame step after step: the lane buttons,
// the texts and most of the scrolling lane scale stand still, and only the
// rows near the notes change. Laid out row by row, the calls of two frames
// drawn over the same clear can be compared one row at a time; a row whose
// calls are those that made it last time already shows what they would draw.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/data/game_data.h"
#include "engine/gfx/picture_runs.h"

namespace qs::gfx {

struct BackgroundCall {
    const Image* image = nullptr;
    float x = 0;
    float y = 0;
    bool tile_x = false;
    bool tile_y = false;
    bool operator==(const BackgroundCall&) const = default;
};

struct SpriteCall {
    const Sprite* sprite = nullptr;
    int frame = 0;
    double x = 0;
    double y = 0;
    double xscale = 1;
    double yscale = 1;
    double angle = 0;
    std::uint32_t blend = 0;
    double alpha = 1;
    bool operator==(const SpriteCall&) const = default;
};

struct RectangleCall {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    std::uint32_t colour = 0;
    double alpha = 1;
    bool outline = false;
    bool operator==(const RectangleCall&) const = default;
};

struct TextCall {
    const Font* font = nullptr;
    double x = 0;
    double y = 0;
    std::string text;
    int halign = 0;
    std::array<std::uint32_t, 4> colours{};
    double alpha = 1;
    bool operator==(const TextCall&) const = default;
};

using DrawCall = std::variant<BackgroundCall, SpriteCall, RectangleCall, TextCall>;

class FrameCalls {
public:
    // No calls, and no rows known.
    void reset() {
        m_cleared = false;
        m_every_row = false;
        m_calls.clear();
        m_parts.clear();
        m_row_start.clear();
    }
    // A clear of `colour`: the calls before it are covered by it.
    void start(std::uint32_t colour) {
        reset();
        m_cleared = true;
        m_colour = colour;
    }
    void add(DrawCall call) { m_calls.push_back(std::move(call)); }

    // Whether there is anything to draw.
    bool waiting() const { return m_cleared || !m_calls.empty(); }
    // Whether the calls follow a clear, and its colour.
    bool cleared() const { return m_cleared; }
    std::uint32_t colour() const { return m_colour; }
    const std::vector<DrawCall>& calls() const { return m_calls; }

    // Works out the rows of a width x height frame each call may draw into.
    void lay_out(int width, int height, PictureRunCache& runs);
    // The frame rows [first, second) call i may draw into, once laid out.
    std::pair<long long, long long> rows_of(std::size_t i) const { return m_call_rows[i]; }
    // For each row y of both laid out frames (same.size() of them), whether
    // it is made by the same clear and calls. With a turned sprite in either
    // frame no row is.
    void compare_rows(const FrameCalls& other, std::vector<std::uint8_t>& same) const;

private:
    // One call's share of one row: the call, and for a background the class
    // of the picture row it shows there (PictureRuns::row_class).
    struct RowPart {
        int call = 0;
        int picture_row = -1;
    };
    bool same_part(const RowPart& a, const FrameCalls& other, const RowPart& b) const;
    bool same_call(int a, const FrameCalls& other, int b) const;

    bool m_cleared = false;
    std::uint32_t m_colour = 0;
    std::vector<DrawCall> m_calls;
    bool m_every_row = false;      // a call may draw into any row
    std::vector<RowPart> m_parts;  // row after row, each row's in call order
    std::vector<int> m_row_start;  // height + 1 offsets into m_parts
    // Per call: a background's first column as placed (pixel_offset of its x).
    std::vector<long long> m_origin_x;
    // Per call: the other frame's call it was last compared with, and whether
    // they draw alike; a call meets the same one row after row.
    mutable std::vector<int> m_compared_with;
    mutable std::vector<std::uint8_t> m_compared_alike;
    // Scratch space of lay_out, kept to avoid allocating each frame.
    std::vector<std::pair<long long, long long>> m_call_rows;
    std::vector<long long> m_call_first_sy;
    std::vector<int> m_next_part;
};

}  // namespace qs::gfx
