// A busy song-room frame for the drawing benchmarks: the grey backdrop, the
// tiled lane rails, about 20 sprites (lane buttons, notes, guide lines, the
// "Title Screen" button), 8 texts and the full-screen fade-in sheet at 0.5.
// The pictures are made here with the sizes and transparency of the game's
// own, so the figures do not depend on the game data being built.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/game_data.h"
#include "engine/gfx/graphics.h"

namespace qs::bench {

class SongFrame {
public:
    SongFrame();
    // One Draw pass of the frame into `graphics`; `step` moves the notes and rails.
    void draw(Graphics& graphics, int step) const;
    // One ordinary step of a song room: the fade-in sheet only in the first 20
    // steps, 5-15 notes, the lane buttons at half alpha, a few texts and lines.
    void draw_song_step(Graphics& graphics, int step) const;

    // The fade-in sheet alone, for a per-part figure.
    const Sprite& sheet() const { return m_sheet; }
    // The lane rails, for a per-part figure.
    const Image& rails() const { return m_rails; }
    // The text font, for a per-part figure.
    const Font& font() const { return m_font; }

private:
    Image m_rails;
    Sprite m_sheet;
    Sprite m_button;
    Sprite m_note;
    Sprite m_line;
    Sprite m_small_button;
    Image m_scale;
    Sprite m_press;
    Sprite m_lane_button;
    Sprite m_guide_line;
    Font m_font;
};

}  // namespace qs::bench
