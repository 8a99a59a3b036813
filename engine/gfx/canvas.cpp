// The software canvas's framebuffer and its clear: construction, the clear
// that waits for the next drawing, and settling a waiting clear row by row.
// The drawing routines live beside it by kind (canvas_backgrounds.cpp,
// canvas_sprites.cpp, canvas_rectangles.cpp, canvas_text.cpp); see canvas.h
// for the sampling, opacity and blending rules they share.
#include "engine/gfx/canvas.h"

#include <algorithm>
#include <cstring>

#include "engine/gfx/pixel_ops.h"

namespace qs {

using gfx::Rgb;
using gfx::rgb_from_bgr;

Canvas::Canvas(int width, int height, RasterPath path) : m_path(path) {
    m_frame.width = std::max(0, width);
    m_frame.height = std::max(0, height);
    m_frame.rgba.assign(static_cast<std::size_t>(m_frame.width) * m_frame.height * 4, 0);
    for (std::size_t i = 3; i < m_frame.rgba.size(); i += 4) {
        m_frame.rgba[i] = 255;
    }
    m_drawn.reset(m_frame.width, m_frame.height);
    m_row_shows.assign(static_cast<std::size_t>(m_frame.height), RowShows{});
}

void Canvas::clear(std::uint32_t colour) {
    if (m_frame.rgba.empty()) {
        return;
    }
    const Rgb c = rgb_from_bgr(colour);
    const std::uint8_t px[4] = {c.r, c.g, c.b, 255};
    const bool same_colour = m_cleared_before && std::memcmp(m_clear_row.data(), px, 4) == 0;
    if (!same_colour || m_path == RasterPath::Reference) {
        // Every pixel is filled afresh (always so on the per-pixel canvas, so
        // that checking the fast paths against it checks this tracking too).
        m_clear_row.resize(static_cast<std::size_t>(m_frame.width) * 4);
        for (std::size_t i = 0; i < m_clear_row.size(); i += 4) {
            std::memcpy(m_clear_row.data() + i, px, 4);
        }
        mark_all_drawn();
    }
    m_cleared_before = true;
    m_clear_waiting = true;  // a clear still waiting is simply replaced
}

void Canvas::fill_cleared_row(int y) const {
    std::uint8_t* row = m_frame.rgba.data() + static_cast<std::size_t>(y) * m_clear_row.size();
    const std::uint8_t* colour = m_clear_row.data();
    m_drawn.take_row(y, [&](int x, int count) {
        const std::size_t at = static_cast<std::size_t>(x) * 4;
        if (count == gfx::DrawnStretches::k_pixels) {
            std::memcpy(row + at, colour + at, 4 * gfx::DrawnStretches::k_pixels);  // one store
        } else {
            std::memcpy(row + at, colour + at, static_cast<std::size_t>(count) * 4);
        }
    });
    m_row_shows[static_cast<std::size_t>(y)] = RowShows{.known = true};
}

void Canvas::settle() const {
    if (!m_clear_waiting) {
        return;
    }
    for (int y = 0; y < m_frame.height; ++y) {
        fill_cleared_row(y);
    }
    m_clear_waiting = false;
}

}  // namespace qs
