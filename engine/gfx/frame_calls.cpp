// Laying a frame's calls out row by row, and comparing two frames' rows.
#include "engine/gfx/frame_calls.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/pixel_ops.h"
#include "engine/gfx/placement.h"

namespace qs::gfx {

namespace {

// Turns a list of drawing calls into a per-row table, so that two frames can be compared one row
// at a time. The helpers give each call a half-open band of rows, where begin >= end means it
// draws in none. lay_out packs those bands into m_parts, indexed by m_row_start. compare_rows then
// walks two such tables together through same_part and same_call, so both frames must be laid out
// first, at the same height.
struct Rows {
    long long begin = 0;
    long long end = 0;
};

// Only ever sets every_row, never clears it, so one turned sprite marks the whole frame whatever
// calls follow.
Rows sprite_rows(const SpriteCall& call, int height, bool& every_row) {
    const Sprite& sprite = *call.sprite;
    if (sprite.frames.empty()) {
        return {};
    }
    const int count = static_cast<int>(sprite.frames.size());
    const Image& image =
        sprite.frames[count == 1 ? 0 : static_cast<std::size_t>(wrap(call.frame, count))];
    const double turn = sprite_turn(call.angle);
    if (!std::isfinite(turn)) {
        return {};  // draws nothing
    }
    if (turn != 0.0) {
        // A turned picture's rows are the per-pixel rasteriser's affair, and
        // it draws them all, so no row stands as it is.
        every_row = true;
        return {0, height};
    }
    const auto [lo, hi] = axis_reach(call.y, call.yscale, sprite.origin_y, image.height, height);
    return {lo, hi};
}

Rows text_rows(const TextCall& call, int height) {
    const Font& font = *call.font;
    const long long top = pixel_offset(call.y);
    // Starting from an inverted band leaves begin >= end when no glyph has any area, so such text
    // claims no rows. With top 10, glyphs at offset 2 height 12 and offset 5 height 4 give rows 12
    // to 24.
    long long begin = height;
    long long end = 0;
    for (unsigned char ch : call.text) {
        const std::uint32_t index = ch - font.first;
        if (ch < font.first || index >= font.glyphs.size()) {
            continue;
        }
        const Glyph& g = font.glyphs[index];
        if (g.w > 0 && g.h > 0) {
            begin = std::min(begin, top + g.offset_y);
            end = std::max(end, top + g.offset_y + g.h);
        }
    }
    return {std::clamp(begin, 0LL, static_cast<long long>(height)),
            std::clamp(end, 0LL, static_cast<long long>(height))};
}

Rows rectangle_rows(const RectangleCall& call, int height) {
    const long long top = pixel_offset(std::min(call.y1, call.y2));
    // The corners may come in either order and the lower one is included, hence the + 1: y1 = 9,
    // y2 = 4 spans pixel_offset(4) up to but not including pixel_offset(10). An outline claims the
    // same full band as a filled rectangle.
    const long long bottom = pixel_offset(std::max(call.y1, call.y2) + 1);
    return {std::clamp(top, 0LL, static_cast<long long>(height)),
            std::clamp(bottom, 0LL, static_cast<long long>(height))};
}

}  // namespace

void FrameCalls::lay_out(int width, int height, PictureRunCache& runs) {
    m_every_row = false;
    // Each call's rows first, then its parts row by row, in call order.
    const std::size_t calls = m_calls.size();
    m_call_rows.assign(calls, {0, 0});
    m_call_first_sy.assign(calls, 0);
    m_origin_x.assign(calls, 0);
    // No call has index -1, so results remembered from an earlier comparison cannot match. They
    // are keyed by call index alone, so lay this frame out again before comparing it with a
    // different one.
    m_compared_with.assign(calls, -1);
    m_compared_alike.assign(calls, 0);
    m_row_start.assign(static_cast<std::size_t>(height) + 1, 0);
    for (std::size_t i = 0; i < calls; ++i) {
        const DrawCall& call = m_calls[i];
        Rows r;
        if (const auto* bg = std::get_if<BackgroundCall>(&call)) {
            const Image& image = *bg->image;
            m_origin_x[i] = pixel_offset(bg->x);
            if (image.width > 0 && image.height > 0) {
                const BackgroundPlacement place = place_background(
                    image.width, image.height, bg->x, bg->y, bg->tile_x, bg->tile_y, width, height);
                if (!place.empty()) {
                    r = {place.row_begin, place.row_end};
                    m_call_first_sy[i] = place.first_sy;
                }
            }
        } else if (const auto* sprite = std::get_if<SpriteCall>(&call)) {
            r = sprite_rows(*sprite, height, m_every_row);
        } else if (const auto* text = std::get_if<TextCall>(&call)) {
            r = text_rows(*text, height);
        } else {
            r = rectangle_rows(std::get<RectangleCall>(call), height);
        }
        m_call_rows[i] = {r.begin, r.end};
        // Counted first as the change in the number of calls at each row,
        // kept in m_row_start[y + 1] for row y.
        if (r.begin < r.end) {
            // With height 4, bands [1, 3) and [0, 2) leave 0, 1, 1, -1, -1 here. The sums below
            // turn that into offsets 0, 1, 3, 4, 4, so the rows hold 1, 2, 1 and 0 parts. A band
            // ending at the frame's bottom needs no decrement, as no row follows it.
            ++m_row_start[static_cast<std::size_t>(r.begin) + 1];
            if (r.end < height) {
                --m_row_start[static_cast<std::size_t>(r.end) + 1];
            }
        }
    }
    // A running sum of the changes gives each row's count, and one of the
    // counts the offsets.
    int in_row = 0;
    for (int y = 0; y < height; ++y) {
        in_row += m_row_start[static_cast<std::size_t>(y) + 1];
        m_row_start[static_cast<std::size_t>(y) + 1] =
            m_row_start[static_cast<std::size_t>(y)] + in_row;
    }
    m_parts.resize(static_cast<std::size_t>(m_row_start.back()));
    // A write position for each row, advanced as parts are placed; m_row_start itself must stay
    // intact for compare_rows.
    m_next_part.assign(m_row_start.begin(), m_row_start.end() - 1);
    for (std::size_t i = 0; i < calls; ++i) {
        const auto* bg = std::get_if<BackgroundCall>(&m_calls[i]);
        // Used only within this pass of the loop, because a later runs_of may drop cached entries.
        const PictureRuns* picture = bg != nullptr ? &runs.runs_of(*bg->image) : nullptr;
        const long long h = bg != nullptr ? bg->image->height : 0;
        long long sy = m_call_first_sy[i];
        for (long long y = m_call_rows[i].first; y < m_call_rows[i].second; ++y) {
            RowPart& part =
                m_parts[static_cast<std::size_t>(m_next_part[static_cast<std::size_t>(y)]++)];
            part.call = static_cast<int>(i);
            // Row classes are never negative, so a background's part cannot match another kind of
            // call.
            part.picture_row = -1;
            if (picture != nullptr) {
                part.picture_row = picture->row_class(static_cast<int>(sy));
                // Wraps for vertical tiling: a picture of 3 rows entered at row 2 gives 2, 0, 1,
                // 2.
                sy = sy + 1 == h ? 0 : sy + 1;
            }
        }
    }
}

bool FrameCalls::same_call(int a, const FrameCalls& other, int b) const {
    const DrawCall& mine = m_calls[static_cast<std::size_t>(a)];
    const DrawCall& theirs = other.m_calls[static_cast<std::size_t>(b)];
    const auto* bg = std::get_if<BackgroundCall>(&mine);
    const auto* other_bg = std::get_if<BackgroundCall>(&theirs);
    if (bg != nullptr && other_bg != nullptr) {
        // Where the picture row came from does not matter, only which it is
        // and where it starts across the row.
        return bg->image == other_bg->image && bg->tile_x == other_bg->tile_x &&
               m_origin_x[static_cast<std::size_t>(a)] ==
                   other.m_origin_x[static_cast<std::size_t>(b)];
    }
    // Calls of different kinds are unequal, and a NaN field makes a call unequal even to itself,
    // which only costs a redraw.
    return mine == theirs;
}

bool FrameCalls::same_part(const RowPart& a, const FrameCalls& other, const RowPart& b) const {
    // The picture row changes from row to row, so it is tested outside the remembered result. This
    // also lets same_call ignore a background's y and tile_y.
    if (a.picture_row != b.picture_row) {
        return false;
    }
    const auto call = static_cast<std::size_t>(a.call);
    if (m_compared_with[call] != b.call) {
        m_compared_with[call] = b.call;
        m_compared_alike[call] = same_call(a.call, other, b.call) ? 1 : 0;
    }
    return m_compared_alike[call] != 0;
}

void FrameCalls::compare_rows(const FrameCalls& other, std::vector<std::uint8_t>& same) const {
    const std::size_t height = same.size();
    // Without a clear, a row also depends on what was there before its calls. A frame that was
    // reset but not laid out has no row offsets and fails the size tests.
    const bool comparable = m_cleared && other.m_cleared && m_colour == other.m_colour &&
                            !m_every_row && !other.m_every_row &&
                            m_row_start.size() == height + 1 &&
                            other.m_row_start.size() == height + 1;
    if (!comparable) {
        std::fill(same.begin(), same.end(), 0);
        return;
    }
    // Read through plain pointers: the flags written are bytes, which the
    // compiler must otherwise assume may change any member.
    const int* starts = m_row_start.data();
    const int* other_starts = other.m_row_start.data();
    const RowPart* parts = m_parts.data();
    const RowPart* other_parts = other.m_parts.data();
    std::uint8_t* flags = same.data();
    for (std::size_t y = 0; y < height; ++y) {
        const int count = starts[y + 1] - starts[y];
        // Unequal counts settle the row before any part is read, which keeps b within its own row.
        // Two rows with no parts are alike, since both show just the clear colour.
        bool alike = count == other_starts[y + 1] - other_starts[y];
        const RowPart* a = parts + starts[y];
        const RowPart* b = other_parts + other_starts[y];
        for (int i = 0; alike && i < count; ++i) {
            alike = same_part(a[i], other, b[i]);
        }
        flags[y] = alike ? 1 : 0;
    }
}

}  // namespace qs::gfx
