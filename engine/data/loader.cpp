// Loader of the packed block. Three passes, each fully checked before the
// next: the container (magic, sizes, every chunk once), the tables (every
// record inside its chunk, every index and string reference in range), then
// the payloads (PNG pages and WAV sounds decoded). Nothing is returned until
// all three have passed, so a fault never leaves a half-loaded game.
#include "engine/data/loader.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "engine/data/byte_reader.h"
#include "engine/data/format.h"
#include "engine/data/png_decode.h"
#include "engine/data/wav_reader.h"

namespace qs {
namespace {

using Bytes = std::span<const std::uint8_t>;

// A blob (PNG page or WAV) inside TXTR or AUDO.
struct BlobRef {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

struct PageItem {
    std::uint32_t page = 0;
    std::uint32_t x = 0, y = 0, w = 0, h = 0;
};

// What the table pass gathers besides the GameData itself.
struct Tables {
    std::vector<std::string> strings;
    std::vector<BlobRef> pages;
    std::vector<PageItem> items;
    std::vector<BlobRef> audio;
    std::vector<int> sound_audio;                  // per sound: AUDO entry or -1
    std::vector<std::vector<std::uint32_t>> sprite_items;  // per sprite: TPAG item per frame
    std::vector<std::uint32_t> background_items;
    std::vector<std::uint32_t> font_items;         // all FONT entries, the default one included
    std::vector<Font> all_fonts;
    std::uint32_t default_font = 0;
};

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Reads a boolean stored as a 0/1 word.
bool flag(ByteReader& r, const std::string& what) {
    const std::uint32_t v = r.u32();
    if (v > 1) r.fail(what + " is " + std::to_string(v) + ", not 0 or 1");
    return v == 1;
}

int non_negative(ByteReader& r, const std::string& what) {
    const std::int32_t v = r.i32();
    if (v < 0) r.fail(what + " is negative");
    return v;
}

int positive(ByteReader& r, const std::string& what) {
    const std::int32_t v = r.i32();
    if (v <= 0) r.fail(what + " is " + std::to_string(v) + ", not positive");
    return v;
}

double finite64(ByteReader& r, const std::string& what) {
    const double v = r.f64();
    if (!std::isfinite(v)) r.fail(what + " is not a finite number");
    return v;
}

float finite32(ByteReader& r, const std::string& what) {
    const float v = r.f32();
    if (!std::isfinite(v)) r.fail(what + " is not a finite number");
    return v;
}

// Reads a resource reference: -1 for none or an index below `count`.
int reference(ByteReader& r, std::size_t count, const std::string& what, const char* kind) {
    const std::int32_t v = r.i32();
    if (v < -1 || (v >= 0 && std::size_t(v) >= count)) {
        r.fail(what + " " + std::to_string(v) + " out of range (" + std::to_string(count) + " " + kind + ")");
    }
    return v;
}

std::uint32_t index_below(ByteReader& r, std::size_t count, const std::string& what, const char* kind) {
    const std::uint32_t v = r.u32();
    if (v >= count) r.fail(what + " " + std::to_string(v) + " out of range (" + std::to_string(count) + " " + kind + ")");
    return v;
}

const std::string& string_ref(ByteReader& r, const Tables& t, const std::string& what) {
    const std::uint32_t v = r.u32();
    if (v >= t.strings.size()) {
        r.fail(what + " string " + std::to_string(v) + " out of range (" + std::to_string(t.strings.size()) + " strings)");
    }
    return t.strings[v];
}

std::string name_ref(ByteReader& r, const Tables& t, const std::string& what) {
    const std::string& s = string_ref(r, t, what);
    if (s.empty()) r.fail(what + " has an empty name");
    return s;
}

void expect_end(const ByteReader& r) {
    if (r.remaining() != 0) r.fail(std::to_string(r.remaining()) + " bytes left over after the last record");
}

// Splits the container into its chunks, each present exactly once.
std::map<std::string, Bytes> read_container(Bytes block) {
    if (block.size() < 8 || std::memcmp(block.data(), format::form_tag.data(), 4) != 0) {
        throw BlockError("FORM", "bad magic (not a game-data block)");
    }
    ByteReader head(block.subspan(4, 4), "FORM");
    const std::uint32_t form_size = head.u32();
    if (form_size != block.size() - 8) {
        throw BlockError("FORM", "size " + std::to_string(form_size) + " does not match the block's " +
                                     std::to_string(block.size() - 8) + " bytes");
    }
    std::map<std::string, Bytes> chunks;
    std::size_t pos = 8;
    while (pos < block.size()) {
        if (block.size() - pos < 8) throw BlockError("FORM", "chunk header cut off at offset " + std::to_string(pos));
        const std::string tag(reinterpret_cast<const char*>(block.data() + pos), 4);
        std::string printable;
        for (char c : tag) printable += (c >= 32 && c < 127) ? c : '?';
        ByteReader size_reader(block.subspan(pos + 4, 4), printable);
        const std::uint32_t size = size_reader.u32();
        if (size > block.size() - pos - 8) {
            throw BlockError(printable, "chunk of " + std::to_string(size) + " bytes runs past the end of the block");
        }
        bool known = false;
        for (auto k : format::chunk_order) known = known || k == tag;
        if (!known) throw BlockError(printable, "unknown chunk at offset " + std::to_string(pos));
        if (!chunks.emplace(tag, block.subspan(pos + 8, size)).second) throw BlockError(tag, "chunk appears twice");
        pos += 8 + std::size_t(size);
    }
    for (auto k : format::chunk_order) {
        if (!chunks.count(std::string(k))) throw BlockError(std::string(k), "chunk missing");
    }
    return chunks;
}

void read_strings(Bytes chunk, Tables& t) {
    ByteReader r(chunk, "STRG");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 4, "strings");
    t.strings.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = r.u32();
        const Bytes text = r.bytes(length);
        t.strings.emplace_back(reinterpret_cast<const char*>(text.data()), text.size());
    }
    expect_end(r);
}

// TXTR and AUDO: a table of blobs that must lie inside the chunk, after the table.
std::vector<BlobRef> read_blobs(Bytes chunk, std::size_t chunk_offset, const char* tag, const char* kinds,
                                const char* kind) {
    ByteReader r(chunk, tag);
    const std::uint32_t count = r.u32();
    r.expect_records(count, 8, kinds);
    std::vector<BlobRef> out(count);
    const std::size_t table_end = 4 + std::size_t(count) * 8;
    for (std::uint32_t i = 0; i < count; ++i) {
        out[i].offset = r.u32();
        out[i].size = r.u32();
        const std::size_t start = out[i].offset;
        if (start < chunk_offset + table_end || start - chunk_offset > chunk.size() ||
            out[i].size > chunk.size() - (start - chunk_offset)) {
            r.fail(std::string(kind) + " " + std::to_string(i) + " at offset " + std::to_string(start) +
                   " (" + std::to_string(out[i].size) + " bytes) lies outside the chunk");
        }
    }
    return out;
}

void read_page_items(Bytes chunk, Tables& t) {
    ByteReader r(chunk, "TPAG");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 20, "page items");
    t.items.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string what = "item " + std::to_string(i);
        PageItem& item = t.items[i];
        item.page = index_below(r, t.pages.size(), what + " page", "pages");
        item.x = r.u32();
        item.y = r.u32();
        item.w = r.u32();
        item.h = r.u32();
        if (item.w == 0 || item.h == 0 || item.w > format::max_page_side || item.h > format::max_page_side ||
            item.x > format::max_page_side || item.y > format::max_page_side) {
            r.fail(what + " has an impossible rectangle");
        }
    }
    expect_end(r);
}

void read_general(Bytes chunk, const Tables& t, GameOptions& o, std::int32_t& first_room) {
    ByteReader r(chunk, "GEN8");
    const std::uint32_t v = r.u32();
    if (v != format::version) r.fail("format version " + std::to_string(v) + ", expected " + std::to_string(format::version));
    o.name = string_ref(r, t, "game name");
    o.caption = string_ref(r, t, "caption");
    o.window_width = positive(r, "window width");
    o.window_height = positive(r, "window height");
    o.room_speed = positive(r, "room speed");
    first_room = r.i32();
    const std::uint32_t options = r.u32();
    if (options & ~format::option_all) r.fail("unknown window option bits");
    o.sizeable = options & format::option_sizeable;
    o.minimise_box = options & format::option_minimise_box;
    o.maximise_box = options & format::option_maximise_box;
    o.fullscreen_switch = options & format::option_fullscreen_switch;
    o.show_cursor = options & format::option_show_cursor;
    expect_end(r);
}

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
        if (kind > 1) r.fail(what + " kind " + std::to_string(kind) + " unknown");
        s.kind = static_cast<SoundKind>(kind);
        s.volume = finite64(r, what + " volume");
        if (s.volume < 0 || s.volume > 1) r.fail(what + " volume outside 0..1");
        const std::uint32_t file = r.u32();
        const int audio = reference(r, t.audio.size(), what + " audio", "audio entries");
        if (s.kind == SoundKind::Streamed) {
            if (file == format::no_string || file >= t.strings.size() || t.strings[file].empty()) {
                r.fail(what + " is streamed but names no file");
            }
            if (audio != -1) r.fail(what + " is streamed but has embedded audio");
            s.file = t.strings[file];
        } else if (file != format::no_string) {
            r.fail(what + " is embedded but names a file");
        }
        t.sound_audio[i] = audio;
    }
    expect_end(r);
}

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
        if (s.bbox_left < 0 || s.bbox_top < 0 || s.bbox_left > s.bbox_right || s.bbox_top > s.bbox_bottom ||
            s.bbox_right >= s.width || s.bbox_bottom >= s.height) {
            r.fail(what + " " + quoted(s.name) + " has a bounding box outside its frame");
        }
        const std::uint32_t collision = r.u32();
        if (collision != 0) r.fail(what + " collision kind " + std::to_string(collision) + " unknown");
        const std::uint32_t frames = r.u32();
        if (frames == 0) r.fail(what + " " + quoted(s.name) + " has no frames");
        r.expect_records(frames, 4, "frames");
        for (std::uint32_t f = 0; f < frames; ++f) {
            const std::uint32_t item = index_below(r, t.items.size(), what + " frame " + std::to_string(f) + " item", "page items");
            if (t.items[item].w != std::uint32_t(s.width) || t.items[item].h != std::uint32_t(s.height)) {
                r.fail(what + " frame " + std::to_string(f) + " is not " + std::to_string(s.width) + " x " + std::to_string(s.height));
            }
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
        if (points < 2) r.fail(what + " " + quoted(p.name) + " has fewer than two points");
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
        const std::uint32_t item = index_below(r, t.items.size(), what + " atlas item", "page items");
        t.font_items.push_back(item);
        f.first = r.u32();
        const std::uint32_t glyphs = r.u32();
        r.expect_records(glyphs, 32, "glyphs");
        if (glyphs > 0x110000u || f.first > 0x110000u - glyphs) r.fail(what + " glyph range beyond Unicode");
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
            if (gl.codepoint != f.first + g) r.fail(what + " glyph " + std::to_string(g) + " out of order");
            if (std::uint32_t(gl.x) + std::uint32_t(gl.w) > atlas.w || std::uint32_t(gl.y) + std::uint32_t(gl.h) > atlas.h) {
                r.fail(what + " glyph " + std::to_string(gl.codepoint) + " lies outside its atlas");
            }
            if (gl.offset_x < -1024 || gl.offset_x > 1024 || gl.offset_y < -1024 || gl.offset_y > 1024) {
                r.fail(what + " glyph " + std::to_string(gl.codepoint) + " offset out of range");
            }
        }
    }
    expect_end(r);
}

void read_options(Bytes chunk, Tables& t) {
    ByteReader r(chunk, "OPTN");
    t.default_font = index_below(r, t.all_fonts.size(), "default font", "fonts");
    expect_end(r);
}

void read_objects(Bytes chunk, const Tables& t, std::size_t sprite_count, std::vector<ObjectDef>& objects) {
    ByteReader r(chunk, "OBJT");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 32, "objects");
    objects.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string what = "object " + std::to_string(i);
        ObjectDef& o = objects[i];
        o.name = name_ref(r, t, what);
        o.sprite = reference(r, sprite_count, what + " sprite", "sprites");
        o.visible = flag(r, what + " visible");
        o.solid = flag(r, what + " solid");
        o.depth = r.i32();
        o.persistent = flag(r, what + " persistent");
        o.parent = reference(r, count, what + " parent", "objects");
        o.mask = reference(r, sprite_count, what + " mask", "sprites");
    }
    expect_end(r);
    // A parent chain must end: the engine walks it on every event lookup.
    // Each object is walked once (linear time even for a hostile block):
    // a chain that reaches an object already known to end, ends too.
    enum class Chain : std::uint8_t { Unknown, Walking, Ends };
    std::vector<Chain> chain(count, Chain::Unknown);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::vector<int> walked;
        int at = static_cast<int>(i);
        while (at != -1 && chain[at] == Chain::Unknown) {
            chain[at] = Chain::Walking;
            walked.push_back(at);
            at = objects[at].parent;
        }
        if (at != -1 && chain[at] == Chain::Walking) {
            r.fail("object " + std::to_string(i) + " " + quoted(objects[i].name) + " has a parent cycle");
        }
        for (int w : walked) chain[w] = Chain::Ends;
    }
}

void read_rooms(Bytes chunk, const Tables& t, const GameData& data, std::vector<Room>& rooms) {
    ByteReader r(chunk, "ROOM");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 36 + background_slot_count * 24, "rooms");
    rooms.resize(count);
    std::set<int> ids;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string what = "room " + std::to_string(i);
        Room& room = rooms[i];
        room.name = name_ref(r, t, what);
        room.caption = string_ref(r, t, what + " caption");
        room.width = positive(r, what + " width");
        room.height = positive(r, what + " height");
        room.speed = positive(r, what + " speed");
        room.persistent = flag(r, what + " persistent");
        room.colour = r.u32();
        if (room.colour > 0xFFFFFFu) r.fail(what + " colour is not a 24-bit colour");
        room.draw_colour = flag(r, what + " draw_colour");
        for (std::size_t s = 0; s < room.backgrounds.size(); ++s) {
            const std::string slot_what = what + " background slot " + std::to_string(s);
            BackgroundSlot& slot = room.backgrounds[s];
            const std::uint32_t flags = r.u32();
            if (flags & ~format::slot_all) r.fail(slot_what + " has unknown flag bits");
            slot.visible = flags & format::slot_visible;
            slot.foreground = flags & format::slot_foreground;
            slot.tile_x = flags & format::slot_tile_x;
            slot.tile_y = flags & format::slot_tile_y;
            slot.stretch = flags & format::slot_stretch;
            slot.background = reference(r, data.backgrounds.size(), slot_what + " background", "backgrounds");
            slot.x = finite32(r, slot_what + " x");
            slot.y = finite32(r, slot_what + " y");
            slot.hspeed = finite32(r, slot_what + " hspeed");
            slot.vspeed = finite32(r, slot_what + " vspeed");
        }
        const std::uint32_t instances = r.u32();
        r.expect_records(instances, 32, "instances");
        room.instances.resize(instances);
        for (std::uint32_t n = 0; n < instances; ++n) {
            const std::string inst_what = what + " instance " + std::to_string(n);
            RoomInstance& inst = room.instances[n];
            inst.id = r.i32();
            if (!ids.insert(inst.id).second) r.fail(inst_what + " id " + std::to_string(inst.id) + " is used twice");
            inst.object = static_cast<int>(index_below(r, data.objects.size(), inst_what + " object", "objects"));
            inst.x = finite32(r, inst_what + " x");
            inst.y = finite32(r, inst_what + " y");
            inst.xscale = finite32(r, inst_what + " xscale");
            inst.yscale = finite32(r, inst_what + " yscale");
            inst.angle = finite32(r, inst_what + " angle");
            inst.colour = r.u32();
        }
    }
    expect_end(r);
}

// Decodes every texture page once, then checks that each page item lies inside its page.
std::vector<Image> decode_pages(Bytes block, const Tables& t) {
    std::vector<Image> pages;
    pages.reserve(t.pages.size());
    std::uint64_t pixels = 0;
    for (std::size_t i = 0; i < t.pages.size(); ++i) {
        std::string error;
        // A page that would take the pages past their pixel budget is refused from its
        // header, before it is decoded.
        auto image = decode_png(block.subspan(t.pages[i].offset, t.pages[i].size),
                                format::max_page_side,
                                error,
                                format::max_total_page_pixels - pixels);
        if (!image) throw BlockError("TXTR", "page " + std::to_string(i) + ": " + error);
        pixels += std::uint64_t(image->width) * std::uint64_t(image->height);
        pages.push_back(std::move(*image));
    }
    for (std::size_t i = 0; i < t.items.size(); ++i) {
        const PageItem& item = t.items[i];
        const Image& page = pages[item.page];
        if (item.x + item.w > std::uint32_t(page.width) || item.y + item.h > std::uint32_t(page.height)) {
            throw BlockError("TPAG", "item " + std::to_string(i) + " lies outside page " + std::to_string(item.page));
        }
    }
    return pages;
}

Image cut(const std::vector<Image>& pages, const PageItem& item) {
    const Image& page = pages[item.page];
    if (item.x == 0 && item.y == 0 && item.w == std::uint32_t(page.width) && item.h == std::uint32_t(page.height)) {
        return page;
    }
    Image out;
    out.width = static_cast<int>(item.w);
    out.height = static_cast<int>(item.h);
    out.rgba.resize(std::size_t(item.w) * item.h * 4);
    for (std::uint32_t row = 0; row < item.h; ++row) {
        const std::uint8_t* src = page.rgba.data() + ((std::size_t(item.y) + row) * page.width + item.x) * 4;
        std::memcpy(out.rgba.data() + std::size_t(row) * item.w * 4, src, std::size_t(item.w) * 4);
    }
    return out;
}

GameData load(Bytes block) {
    const auto chunks = read_container(block);
    auto chunk = [&](const char* tag) { return chunks.at(tag); };
    auto offset_of = [&](const char* tag) { return std::size_t(chunk(tag).data() - block.data()); };

    GameData data;
    Tables t;
    read_strings(chunk("STRG"), t);
    t.pages = read_blobs(chunk("TXTR"), offset_of("TXTR"), "TXTR", "pages", "page");
    t.audio = read_blobs(chunk("AUDO"), offset_of("AUDO"), "AUDO", "audio entries", "entry");
    read_page_items(chunk("TPAG"), t);
    std::int32_t first_room = 0;
    read_general(chunk("GEN8"), t, data.options, first_room);
    read_sounds(chunk("SOND"), t, data.sounds);
    read_sprites(chunk("SPRT"), t, data.sprites);
    read_backgrounds(chunk("BGND"), t, data.backgrounds);
    read_paths(chunk("PATH"), t, data.paths);
    read_fonts(chunk("FONT"), t);
    read_options(chunk("OPTN"), t);
    read_objects(chunk("OBJT"), t, data.sprites.size(), data.objects);
    read_rooms(chunk("ROOM"), t, data, data.rooms);
    if (data.rooms.empty()) throw BlockError("ROOM", "the game has no rooms");
    if (first_room < 0 || std::size_t(first_room) >= data.rooms.size()) {
        throw BlockError("GEN8", "first room " + std::to_string(first_room) + " out of range (" +
                                     std::to_string(data.rooms.size()) + " rooms)");
    }
    data.options.first_room = first_room;

    const std::vector<Image> pages = decode_pages(block, t);
    std::vector<std::optional<WavData>> wavs(t.audio.size());
    for (std::size_t i = 0; i < t.audio.size(); ++i) {
        std::string error;
        wavs[i] = read_wav(block.subspan(t.audio[i].offset, t.audio[i].size), error);
        if (!wavs[i]) throw BlockError("AUDO", "entry " + std::to_string(i) + ": " + error);
    }

    for (std::size_t i = 0; i < data.sprites.size(); ++i) {
        for (std::uint32_t item : t.sprite_items[i]) data.sprites[i].frames.push_back(cut(pages, t.items[item]));
    }
    for (std::size_t i = 0; i < data.backgrounds.size(); ++i) {
        data.backgrounds[i].image = cut(pages, t.items[t.background_items[i]]);
    }
    for (std::size_t i = 0; i < t.all_fonts.size(); ++i) {
        t.all_fonts[i].atlas = cut(pages, t.items[t.font_items[i]]);
        if (i == t.default_font) {
            data.default_font = std::move(t.all_fonts[i]);
        } else {
            data.fonts.push_back(std::move(t.all_fonts[i]));
        }
    }
    for (std::size_t i = 0; i < data.sounds.size(); ++i) {
        const int audio = t.sound_audio[i];
        if (audio < 0) continue;
        Sound& s = data.sounds[i];
        s.channels = wavs[audio]->channels;
        s.sample_rate = wavs[audio]->sample_rate;
        s.samples = wavs[audio]->samples;
    }
    return data;
}

}  // namespace

std::optional<GameData> load_game_data(std::span<const std::uint8_t> block, std::string& error) {
    try {
        return load(block);
    } catch (const BlockError& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = "FORM: out of memory while loading";
    }
    return std::nullopt;
}

}  // namespace qs
