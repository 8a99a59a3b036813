// The software canvas's framebuffer and its clear: construction, the calls
// kept until the frame is read or ended and drawn then into the rows that
// change, the clear that waits for the next drawing, and settling a waiting
// clear row by row.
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
    m_rows_unchanged.assign(static_cast<std::size_t>(m_frame.height), 0);
}

void Canvas::clear(std::uint32_t colour) {
    if (m_path == RasterPath::Reference) {
        paint_clear(colour);
    } else {
        m_waiting.start(colour);
    }
}

void Canvas::draw_background(const Image& image, float x, float y, bool tile_x, bool tile_y) {
    if (m_path == RasterPath::Reference) {
        paint_background(image, x, y, tile_x, tile_y);
    } else {
        m_waiting.add(gfx::BackgroundCall{&image, x, y, tile_x, tile_y});
    }
}

void Canvas::draw_sprite(const Sprite& sprite, int frame, double x, double y, double xscale,
                         double yscale, double angle, std::uint32_t blend, double alpha) {
    if (m_path == RasterPath::Reference) {
        paint_sprite(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
    } else {
        m_waiting.add(gfx::SpriteCall{&sprite, frame, x, y, xscale, yscale, angle, blend, alpha});
    }
}

void Canvas::draw_rectangle(double x1, double y1, double x2, double y2, std::uint32_t colour,
                            double alpha, bool outline) {
    if (m_path == RasterPath::Reference) {
        paint_rectangle(x1, y1, x2, y2, colour, alpha, outline);
    } else {
        m_waiting.add(gfx::RectangleCall{x1, y1, x2, y2, colour, alpha, outline});
    }
}

void Canvas::draw_text(const Font& font, double x, double y, std::string_view text, int halign,
                       const std::array<std::uint32_t, 4>& colours, double alpha) {
    if (m_path == RasterPath::Reference) {
        paint_text(font, x, y, text, halign, colours, alpha);
    } else {
        m_waiting.add(gfx::TextCall{&font, x, y, std::string(text), halign, colours, alpha});
    }
}

void Canvas::paint(const gfx::DrawCall& call) {
    if (const auto* bg = std::get_if<gfx::BackgroundCall>(&call)) {
        paint_background(*bg->image, bg->x, bg->y, bg->tile_x, bg->tile_y);
    } else if (const auto* s = std::get_if<gfx::SpriteCall>(&call)) {
        paint_sprite(
            *s->sprite, s->frame, s->x, s->y, s->xscale, s->yscale, s->angle, s->blend, s->alpha);
    } else if (const auto* r = std::get_if<gfx::RectangleCall>(&call)) {
        paint_rectangle(r->x1, r->y1, r->x2, r->y2, r->colour, r->alpha, r->outline);
    } else {
        const auto& t = std::get<gfx::TextCall>(call);
        paint_text(*t.font, t.x, t.y, t.text, t.halign, t.colours, t.alpha);
    }
}

void Canvas::settle() {
    if (m_waiting.waiting()) {
        if (m_waiting.cleared()) {
            // A row made by the same calls over the same clear as last time
            // already shows them.
            m_waiting.lay_out(m_frame.width, m_frame.height, m_runs);
            m_waiting.compare_rows(m_shown, m_rows_unchanged);
            paint_clear(m_waiting.colour());
            // A call whose rows all stand as they are has nothing to draw:
            // m_changed_before[y] counts the rows above y that change.
            m_changed_before.resize(m_rows_unchanged.size() + 1);
            for (std::size_t y = 0; y < m_rows_unchanged.size(); ++y) {
                m_changed_before[y + 1] = m_changed_before[y] + (m_rows_unchanged[y] == 0 ? 1 : 0);
            }
            const std::vector<gfx::DrawCall>& calls = m_waiting.calls();
            for (std::size_t i = 0; i < calls.size(); ++i) {
                const auto [begin, end] = m_waiting.rows_of(i);
                if (m_changed_before[static_cast<std::size_t>(end)] !=
                    m_changed_before[static_cast<std::size_t>(begin)]) {
                    paint(calls[i]);
                }
            }
            finish_clear();
            std::fill(m_rows_unchanged.begin(), m_rows_unchanged.end(), 0);
            std::swap(m_shown, m_waiting);
        } else {
            // Drawn over what the frame shows: its rows are no longer known
            // as the work of one clear and its calls.
            for (const gfx::DrawCall& call : m_waiting.calls()) {
                paint(call);
            }
            m_shown.reset();
        }
        m_waiting.reset();
    }
    finish_clear();
}

void Canvas::paint_clear(std::uint32_t colour) {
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
        m_laid_rows.clear();  // they show the colour before
    }
    m_cleared_before = true;
    m_clear_waiting = true;  // a clear still waiting is simply replaced
}

void Canvas::fill_cleared_row(int y) {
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

void Canvas::finish_clear() {
    if (!m_clear_waiting) {
        return;
    }
    for (int y = 0; y < m_frame.height; ++y) {
        if (!row_unchanged(y)) {
            fill_cleared_row(y);
        }
    }
    m_clear_waiting = false;
}

}  // namespace qs
