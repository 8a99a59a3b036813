// Reading the resource chunks of the packed block: sounds, sprites,
// backgrounds, paths, fonts and the options naming the default font. Every
// record is checked here; the pictures and sounds are decoded later (loader.cpp).
#include <string>

#include "engine/data/format.h"
#include "engine/data/load_tables.h"

namespace qs::loading {

// Each sound record takes 24 bytes: name, kind, volume (8 bytes), file and audio entry. The
// strings and the audio table must be read before this runs, since both are checked against here.
// The audio entry goes into the tables instead of the Sound, because the samples are only handed
// out once the WAVs are decoded.
void read_sounds(Bytes chunk, Tables& t, std::vector<Sound>& sounds) {
    ByteReader r(chunk, "SOND");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 24, "sounds");
    sounds.resize(count);
    t.sound_audio.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string what = "sound " + std::to_string(i);
        Sound& s = sounds[i];
        s.name = name_ref(r, t, what);
        const std::uint32_t kind = r.u32();
        if (kind > 1)
            r.fail(what + " kind " + std::to_string(kind) + " unknown");
        s.kind = static_cast<SoundKind>(kind);
        s.volume = finite64(r, what + " volume");
        // finite64 has already refused NaN, which would pass both of these comparisons.
        if (s.volume < 0 || s.volume > 1)
            r.fail(what + " volume outside 0..1");
        const std::uint32_t file = r.u32();
        const int audio = reference(r, t.audio.size(), what + " audio", "audio entries");
        if (s.kind == SoundKind::Streamed) {
            // The order matters: the index is tested against the table size before it is used to
            // look up the string.
            if (file == format::no_string || file >= t.strings.size() || t.strings[file].empty()) {
                r.fail(what + " is streamed but names no file");
            }
            if (audio != -1)
                r.fail(what + " is streamed but has embedded audio");
            s.file = t.strings[file];
        } else if (file != format::no_string) {
            r.fail(what + " is embedded but names a file");
        }
        // Stays parallel to `sounds`; -1 marks a sound that load() gives no samples.
        t.sound_audio[i] = audio;
    }
    expect_end(r);
}

// The minimum record is 48 bytes: eleven 4-byte words plus the one frame index that every sprite
// must have. Page items have to be read first, as each frame is matched against its item's size.
void read_sprites(Bytes chunk, Tables& t, std::vector<Sprite>& sprites) {
    ByteReader r(chunk, "SPRT");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 48, "sprites");
    sprites.resize(count);
    t.sprite_items.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string what = "sprite " + std::to_string(i);
        Sprite& s = sprites[i];
        s.name = name_ref(r, t, what);
        s.width = positive(r, what + " width");
        s.height = positive(r, what + " height");
        s.origin_x = r.i32();
        s.origin_y = r.i32();
        s.bbox_left = r.i32();
        s.bbox_top = r.i32();
        s.bbox_right = r.i32();
        s.bbox_bottom = r.i32();
        // The box edges are inclusive pixel positions, so a sprite 32 wide may have a right edge
        // of at most 31. Left and top are tested for being negative; right and bottom follow, as
        // they can't be smaller.
        if (s.bbox_left < 0 || s.bbox_top < 0 || s.bbox_left > s.bbox_right ||
            s.bbox_top > s.bbox_bottom || s.bbox_right >= s.width || s.bbox_bottom >= s.height) {
            r.fail(what + " " + quoted(s.name) + " has a bounding box outside its frame");
        }
        const std::uint32_t collision = r.u32();
        if (collision != 0)
            r.fail(what + " collision kind " + std::to_string(collision) + " unknown");
        const std::uint32_t frames = r.u32();
        if (frames == 0)
            r.fail(what + " " + quoted(s.name) + " has no frames");
        r.expect_records(frames, 4, "frames");
        for (std::uint32_t f = 0; f < frames; ++f) {
            const std::uint32_t item = index_below(
                r, t.items.size(), what + " frame " + std::to_string(f) + " item", "page items");
            if (t.items[item].w != std::uint32_t(s.width) ||
                t.items[item].h != std::uint32_t(s.height)) {
                r.fail(what + " frame " + std::to_string(f) + " is not " + std::to_string(s.width) +
                       " x " + std::to_string(s.height));
            }
            // Kept in frame order, because load() cuts the pictures in this order and appends them
            // to the sprite's frames.
            t.sprite_items[i].push_back(item);
        }
    }
    expect_end(r);
}

void read_backgrounds(Bytes chunk, Tables& t, std::vector<Background>& backgrounds) {
    ByteReader r(chunk, "BGND");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 8, "backgrounds");
    backgrounds.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string what = "background " + std::to_string(i);
        backgrounds[i].name = name_ref(r, t, what);
        // Appended once per record, so entry i belongs to background i only if the table was empty
        // at the start.
        t.background_items.push_back(index_below(r, t.items.size(), what + " item", "page items"));
    }
    expect_end(r);
}

void read_paths(Bytes chunk, const Tables& t, std::vector<Path>& paths) {
    ByteReader r(chunk, "PATH");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 20, "paths");
    paths.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string what = "path " + std::to_string(i);
        Path& p = paths[i];
        p.name = name_ref(r, t, what);
        p.smooth = flag(r, what + " smooth");
        p.closed = flag(r, what + " closed");
        p.precision = non_negative(r, what + " precision");
        const std::uint32_t points = r.u32();
        if (points < 2)
            r.fail(what + " " + quoted(p.name) + " has fewer than two points");
        // The count is checked before the resize, so that a bad one is not used to allocate
        // points. A point is three doubles, 24 bytes.
        r.expect_records(points, 24, "points");
        p.points.resize(points);
        for (auto& pt : p.points) {
            pt.x = finite64(r, what + " point x");
            pt.y = finite64(r, what + " point y");
            pt.speed = finite64(r, what + " point speed");
        }
    }
    expect_end(r);
}

// Fonts are gathered in the tables and not in the GameData, because which one is the default is
// known only after read_options. load() then splits them up.
void read_fonts(Bytes chunk, Tables& t) {
    ByteReader r(chunk, "FONT");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 32, "fonts");
    t.all_fonts.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string what = "font " + std::to_string(i);
        Font& f = t.all_fonts[i];
        f.name = name_ref(r, t, what);
        f.face = string_ref(r, t, what + " face");
        f.size_pt = positive(r, what + " size");
        f.bold = flag(r, what + " bold");
        f.line_height = positive(r, what + " line height");
        const std::uint32_t item =
            index_below(r, t.items.size(), what + " atlas item", "page items");
        t.font_items.push_back(item);
        f.first = r.u32();
        const std::uint32_t glyphs = r.u32();
        r.expect_records(glyphs, 32, "glyphs");
        // Subtracting avoids the wrap that `first + glyphs` could have in 32 bits, and testing
        // `glyphs` first keeps the subtraction from going below zero. With 96 glyphs the highest
        // first code is 0x10FFA0, which ends at 0x10FFFF.
        if (glyphs > 0x110000u || f.first > 0x110000u - glyphs)
            r.fail(what + " glyph range beyond Unicode");
        f.glyphs.resize(glyphs);
        const PageItem& atlas = t.items[item];
        for (std::uint32_t g = 0; g < glyphs; ++g) {
            Glyph& gl = f.glyphs[g];
            gl.codepoint = r.u32();
            gl.x = non_negative(r, what + " glyph x");
            gl.y = non_negative(r, what + " glyph y");
            gl.w = non_negative(r, what + " glyph width");
            gl.h = non_negative(r, what + " glyph height");
            gl.offset_x = r.i32();
            gl.offset_y = r.i32();
            gl.advance = non_negative(r, what + " glyph advance");
            // Codes must run without gaps, so a glyph's index is its code minus `first`: with
            // first 32, code 65 is at index 33.
            if (gl.codepoint != f.first + g)
                r.fail(what + " glyph " + std::to_string(g) + " out of order");
            // Positions are relative to the page item, since cut() makes the atlas from that
            // rectangle alone. Both terms are non-negative ints, so their unsigned sum can't wrap.
            if (std::uint32_t(gl.x) + std::uint32_t(gl.w) > atlas.w ||
                std::uint32_t(gl.y) + std::uint32_t(gl.h) > atlas.h) {
                r.fail(what + " glyph " + std::to_string(gl.codepoint) + " lies outside its atlas");
            }
            if (gl.offset_x < -1024 || gl.offset_x > 1024 || gl.offset_y < -1024 ||
                gl.offset_y > 1024) {
                r.fail(what + " glyph " + std::to_string(gl.codepoint) + " offset out of range");
            }
        }
    }
    expect_end(r);
}

void read_options(Bytes chunk, Tables& t) {
    ByteReader r(chunk, "OPTN");
    // Needs read_fonts to have run. With no fonts every index is out of range, so a block without
    // fonts is refused here.
    t.default_font = index_below(r, t.all_fonts.size(), "default font", "fonts");
    expect_end(r);
}

}  // namespace qs::loading
