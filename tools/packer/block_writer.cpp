// Block writing. Strings are interned into STRG as the tables are built; the
// texture and audio blobs are laid out last, once the offsets of TXTR and
// AUDO in the block are known.
#include "tools/packer/block_writer.h"

#include <bit>
#include <map>

#include "engine/data/format.h"
#include "engine/data/texture_page.h"
#include "engine/media/wav_write.h"

namespace qs {
namespace {

// Growing byte buffer behind every chunk and the final block. Numbers go out low byte first on any
// host, so u32(0x01020304) appends 04 03 02 01. Booleans take a full 32-bit word, and a double is
// written as its low word followed by its high word.
class Out {
public:
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void b(bool v) { u32(v ? 1 : 0); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void f64(double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        u32(static_cast<std::uint32_t>(bits));
        u32(static_cast<std::uint32_t>(bits >> 32));
    }
    void raw(const std::vector<std::uint8_t>& v) {
        m_bytes.insert(m_bytes.end(), v.begin(), v.end());
    }
    void raw(std::string_view v) { m_bytes.insert(m_bytes.end(), v.begin(), v.end()); }
    // Hands out the buffer itself, so that callers can move it out once they have finished
    // writing.
    std::vector<std::uint8_t>& bytes() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Gives each distinct string a dense id in order of first use: interning "a", "b", "a" yields 0,
// 1, 0. The map finds repeats, while the list keeps the id order that the map's sorting would
// lose.
class Strings {
public:
    std::uint32_t id(const std::string& s) {
        // The list's size is the next free id. For a known string emplace changes nothing and
        // returns the existing entry.
        auto [it, added] = m_ids.emplace(s, static_cast<std::uint32_t>(m_list.size()));
        if (added)
            m_list.push_back(s);
        return it->second;
    }
    const std::vector<std::string>& list() const { return m_list; }

private:
    std::map<std::string, std::uint32_t> m_ids;
    std::vector<std::string> m_list;
};

// Pictures in the order they become pages; page i has item i covering it whole.
class Pages {
public:
    // Keeps only a pointer, so the image must stay in place until the pages have been encoded.
    // Nothing is merged: adding one picture twice makes two pages.
    std::uint32_t add(const Image& image) {
        m_images.push_back(&image);
        return static_cast<std::uint32_t>(m_images.size() - 1);
    }
    const std::vector<const Image*>& images() const { return m_images; }

private:
    std::vector<const Image*> m_images;
};

// Shared by the game's fonts and the default font, so both have the same layout. The atlas becomes
// a page of its own, and the record stores that page's number.
void font_record(Out& o, Strings& s, Pages& pages, const Font& f) {
    o.u32(s.id(f.name));
    o.u32(s.id(f.face));
    o.i32(f.size_pt);
    o.b(f.bold);
    o.i32(f.line_height);
    o.u32(pages.add(f.atlas));
    o.u32(f.first);
    o.u32(static_cast<std::uint32_t>(f.glyphs.size()));
    for (std::size_t g = 0; g < f.glyphs.size(); ++g) {
        const Glyph& gl = f.glyphs[g];
        // Glyphs carry no code of their own; it follows from their position. With first 32, the
        // glyph at index 2 is written as 34.
        o.u32(f.first + static_cast<std::uint32_t>(g));
        o.i32(gl.x);
        o.i32(gl.y);
        o.i32(gl.w);
        o.i32(gl.h);
        o.i32(gl.offset_x);
        o.i32(gl.offset_y);
        o.i32(gl.advance);
    }
}

// A blob chunk (TXTR or AUDO) whose payload starts at `payload_offset` in the block.
std::vector<std::uint8_t> blob_chunk(const std::vector<std::vector<std::uint8_t>>& blobs,
                                     std::size_t payload_offset) {
    Out o;
    o.u32(static_cast<std::uint32_t>(blobs.size()));
    // The payload is a count, one 8-byte offset and size pair per blob, then the blobs back to
    // back. Offsets count from the start of the block, not of the chunk: with payload_offset 100
    // and blobs of 10 and 20 bytes, the first starts at 100 + 4 + 16 = 120 and the second at 130.
    std::size_t at = payload_offset + 4 + blobs.size() * 8;
    for (const auto& blob : blobs) {
        o.u32(static_cast<std::uint32_t>(at));
        o.u32(static_cast<std::uint32_t>(blob.size()));
        at += blob.size();
    }
    for (const auto& blob : blobs)
        o.raw(blob);
    // bytes() returns a reference, so without the move this would copy the whole buffer.
    return std::move(o.bytes());
}

// GEN8: the game's settings.
std::vector<std::uint8_t> general_chunk(const GameOptions& g, Strings& s) {
    Out o;
    o.u32(format::version);
    o.u32(s.id(g.name));
    o.u32(s.id(g.caption));
    o.i32(g.window_width);
    o.i32(g.window_height);
    o.i32(g.room_speed);
    o.i32(g.first_room);
    // The switches share one word; an option that is off adds no bit.
    o.u32((g.sizeable ? format::option_sizeable : 0) |
          (g.minimise_box ? format::option_minimise_box : 0) |
          (g.maximise_box ? format::option_maximise_box : 0) |
          (g.fullscreen_switch ? format::option_fullscreen_switch : 0) |
          (g.show_cursor ? format::option_show_cursor : 0));
    o.u32(static_cast<std::uint32_t>(g.settings.size()));
    for (const auto& [key, value] : g.settings) {
        o.u32(s.id(key));
        o.u32(s.id(value));
    }
    return std::move(o.bytes());
}

// SOND, with each embedded sound's WAV file appended to `audio` (AUDO's blobs).
std::optional<std::vector<std::uint8_t>> sounds_chunk(const std::vector<Sound>& sounds, Strings& s,
                                                      std::vector<std::vector<std::uint8_t>>& audio,
                                                      std::string& error) {
    Out o;
    o.u32(static_cast<std::uint32_t>(sounds.size()));
    for (const Sound& snd : sounds) {
        o.u32(s.id(snd.name));
        o.u32(static_cast<std::uint32_t>(snd.kind));
        o.f64(snd.volume);
        const bool streamed = snd.kind == SoundKind::Streamed;
        // The file name is interned only for streamed sounds, so other sounds' file names do not
        // reach STRG through this field.
        o.u32(streamed ? s.id(snd.file) : format::no_string);
        if (!streamed && snd.channels > 0) {
            // The size before emplace_back is the index of the blob about to be added, so the two
            // lines must stay in this order. Streamed sounds and sounds without channels get -1
            // and add no blob, which means blob indices can differ from sound indices.
            o.i32(static_cast<std::int32_t>(audio.size()));
            audio.emplace_back();
            if (!media::encode_wav(
                    snd.samples, snd.channels, snd.sample_rate, audio.back(), error)) {
                // The encoder's message gets the sound's name in front. The caller then gives up
                // on the whole block, so the unfinished blob in audio is dropped.
                error = "sound " + snd.name + ": " + error;
                return std::nullopt;
            }
        } else {
            o.i32(-1);
        }
    }
    return std::move(o.bytes());
}

// SPRT: the sprites, their frames added to the pages.
std::vector<std::uint8_t> sprites_chunk(const std::vector<Sprite>& sprites, Strings& s,
                                        Pages& pages) {
    Out o;
    o.u32(static_cast<std::uint32_t>(sprites.size()));
    for (const Sprite& sp : sprites) {
        o.u32(s.id(sp.name));
        for (int v : {sp.width,
                      sp.height,
                      sp.origin_x,
                      sp.origin_y,
                      sp.bbox_left,
                      sp.bbox_top,
                      sp.bbox_right,
                      sp.bbox_bottom}) {
            o.i32(v);
        }
        o.u32(static_cast<std::uint32_t>(sp.collision));
        o.u32(static_cast<std::uint32_t>(sp.frames.size()));
        // Each frame gets the next page number, so a sprite's frames have consecutive pages: three
        // frames in the first sprite take 0, 1 and 2.
        for (const Image& frame : sp.frames)
            o.u32(pages.add(frame));
    }
    return std::move(o.bytes());
}

// BGND: the backgrounds, their pictures added to the pages.
std::vector<std::uint8_t> backgrounds_chunk(const std::vector<Background>& backgrounds, Strings& s,
                                            Pages& pages) {
    Out o;
    o.u32(static_cast<std::uint32_t>(backgrounds.size()));
    for (const Background& bg : backgrounds) {
        o.u32(s.id(bg.name));
        // Pages are numbered on from the sprite frames, because write_game_data passes the same
        // Pages object to both functions.
        o.u32(pages.add(bg.image));
    }
    return std::move(o.bytes());
}

// PATH: the paths and their points.
std::vector<std::uint8_t> paths_chunk(const std::vector<Path>& paths, Strings& s) {
    Out o;
    o.u32(static_cast<std::uint32_t>(paths.size()));
    for (const Path& p : paths) {
        o.u32(s.id(p.name));
        o.b(p.smooth);
        o.b(p.closed);
        o.i32(p.precision);
        o.u32(static_cast<std::uint32_t>(p.points.size()));
        for (const PathPoint& pt : p.points) {
            o.f64(pt.x);
            o.f64(pt.y);
            o.f64(pt.speed);
        }
    }
    return std::move(o.bytes());
}

// FONT: the game's fonts, then the engine's default one last.
std::vector<std::uint8_t> fonts_chunk(const GameData& data, Strings& s, Pages& pages) {
    Out o;
    // The extra one is the default font. Written last, it has the index data.fonts.size(), the
    // number stored in OPTN; moving it would mean changing both places.
    o.u32(static_cast<std::uint32_t>(data.fonts.size() + 1));
    for (const Font& f : data.fonts)
        font_record(o, s, pages, f);
    font_record(o, s, pages, data.default_font);
    return std::move(o.bytes());
}

// OBJT: the objects.
std::vector<std::uint8_t> objects_chunk(const std::vector<ObjectDef>& objects, Strings& s) {
    Out o;
    o.u32(static_cast<std::uint32_t>(objects.size()));
    for (const ObjectDef& obj : objects) {
        o.u32(s.id(obj.name));
        // The sprite, like the parent and mask below, is a signed number written as it stands, so
        // a negative value keeps its bit pattern.
        o.i32(obj.sprite);
        o.b(obj.visible);
        o.b(obj.solid);
        o.i32(obj.depth);
        o.b(obj.persistent);
        o.i32(obj.parent);
        o.i32(obj.mask);
    }
    return std::move(o.bytes());
}

// ROOM: the rooms with their background slots and placed instances.
std::vector<std::uint8_t> rooms_chunk(const std::vector<Room>& rooms, Strings& s) {
    Out o;
    o.u32(static_cast<std::uint32_t>(rooms.size()));
    for (const Room& room : rooms) {
        o.u32(s.id(room.name));
        o.u32(s.id(room.caption));
        o.i32(room.width);
        o.i32(room.height);
        o.i32(room.speed);
        o.b(room.persistent);
        o.u32(room.colour);
        o.b(room.draw_colour);
        // Unlike the instances below, the slots are written without a count, so a reader has to
        // know how many each room has.
        for (const BackgroundSlot& slot : room.backgrounds) {
            o.u32((slot.visible ? format::slot_visible : 0) |
                  (slot.foreground ? format::slot_foreground : 0) |
                  (slot.tile_x ? format::slot_tile_x : 0) |
                  (slot.tile_y ? format::slot_tile_y : 0) |
                  (slot.stretch ? format::slot_stretch : 0));
            o.i32(slot.background);
            o.f32(slot.x);
            o.f32(slot.y);
            o.f32(slot.hspeed);
            o.f32(slot.vspeed);
        }
        o.u32(static_cast<std::uint32_t>(room.instances.size()));
        for (const RoomInstance& inst : room.instances) {
            o.i32(inst.id);
            o.i32(inst.object);
            o.f32(inst.x);
            o.f32(inst.y);
            o.f32(inst.xscale);
            o.f32(inst.yscale);
            o.f32(inst.angle);
            o.u32(inst.colour);
        }
    }
    return std::move(o.bytes());
}

// TPAG: one page item per page, covering the whole page.
std::vector<std::uint8_t> page_items_chunk(const Pages& pages) {
    Out o;
    o.u32(static_cast<std::uint32_t>(pages.images().size()));
    std::uint32_t page = 0;
    for (const Image* image : pages.images()) {
        o.u32(page++);
        o.u32(0);
        o.u32(0);
        o.u32(static_cast<std::uint32_t>(image->width));
        o.u32(static_cast<std::uint32_t>(image->height));
    }
    return std::move(o.bytes());
}

// STRG: every string interned while the other chunks were written.
std::vector<std::uint8_t> strings_chunk(const Strings& s) {
    Out o;
    o.u32(static_cast<std::uint32_t>(s.list().size()));
    for (const std::string& str : s.list()) {
        o.u32(static_cast<std::uint32_t>(str.size()));
        o.raw(str);
    }
    return std::move(o.bytes());
}

}  // namespace

// Builds the tables first, collecting strings, page pictures and audio blobs on the way, then
// encodes the pages and finally joins the chunks in the order of format::chunk_order. Returns
// nullopt with error filled when a sound cannot be encoded or a picture has a bad size. The data
// must not change during the call, because the pages point into it.
std::optional<std::vector<std::uint8_t>> write_game_data(const GameData& data, std::string& error) {
    Strings s;
    Pages pages;
    std::map<std::string, std::vector<std::uint8_t>> chunks;
    // In this order, so the strings are interned in the same order every time.
    chunks["GEN8"] = general_chunk(data.options, s);
    std::vector<std::vector<std::uint8_t>> audio;
    std::optional<std::vector<std::uint8_t>> sounds = sounds_chunk(data.sounds, s, audio, error);
    if (!sounds) {
        return std::nullopt;
    }
    chunks["SOND"] = std::move(*sounds);
    chunks["SPRT"] = sprites_chunk(data.sprites, s, pages);
    chunks["BGND"] = backgrounds_chunk(data.backgrounds, s, pages);
    chunks["PATH"] = paths_chunk(data.paths, s);
    chunks["FONT"] = fonts_chunk(data, s, pages);
    Out optn;
    optn.u32(static_cast<std::uint32_t>(data.fonts.size()));  // the default font's index
    chunks["OPTN"] = std::move(optn.bytes());
    chunks["OBJT"] = objects_chunk(data.objects, s);
    chunks["ROOM"] = rooms_chunk(data.rooms, s);
    // TPAG needs the complete page list, so it follows the sprites, backgrounds and fonts. STRG
    // comes after the last chunk that interns a string; an id handed out later would point past
    // the end of its table.
    chunks["TPAG"] = page_items_chunk(pages);
    chunks["STRG"] = strings_chunk(s);
    std::vector<std::vector<std::uint8_t>> stored_pages;
    for (const Image* image : pages.images()) {
        // Applies to sprite frames, backgrounds and font atlases alike, the default font's
        // included. Four bytes per pixel are expected, so a 64 x 64 picture needs 16384. Widening
        // before the multiplication keeps large sizes from overflowing int.
        if (image->width <= 0 || image->height <= 0 ||
            image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4) {
            // Pages are stored only after passing the check, so the count so far is the number of
            // the failing page.
            error = "page " + std::to_string(stored_pages.size()) +
                    ": the picture has no pixels or the wrong size";
            return std::nullopt;
        }
        stored_pages.push_back(texture_page::encode(*image));
    }

    Out block;
    block.raw(format::form_tag);
    block.u32(0);  // patched below
    for (std::string_view tag : format::chunk_order) {
        // The payload starts after this chunk's own tag and size, 4 bytes each. The position has
        // to be known before the payload is built, since blob_chunk writes absolute offsets from
        // it.
        const std::size_t payload_offset = block.bytes().size() + 8;
        std::vector<std::uint8_t> payload;
        if (tag == "TXTR") {
            payload = blob_chunk(stored_pages, payload_offset);
        } else if (tag == "AUDO") {
            payload = blob_chunk(audio, payload_offset);
        } else {
            // Moves the payload out, so a tag listed twice would come out empty the second time. A
            // tag that was not built above makes at() throw std::out_of_range.
            payload = std::move(chunks.at(std::string(tag)));
        }
        block.raw(tag);
        block.u32(static_cast<std::uint32_t>(payload.size()));
        block.raw(payload);
    }
    std::vector<std::uint8_t> out = std::move(block.bytes());
    // The size leaves out the form tag and the size field itself, 8 bytes together, and replaces
    // the zero in bytes 4 to 7, low byte first. It can only be filled in now that every chunk has
    // been appended.
    const auto form_size = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<std::uint8_t>(form_size >> (8 * i));
    return out;
}

}  // namespace qs
