// The loader's shared pieces: the tables its passes gather, the checked
// field readers every chunk's records use, and the readers of the resource
// and world chunks (load_resources.cpp, load_world.cpp). Internal to the loader.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/byte_reader.h"
#include "engine/data/game_data.h"
#include "engine/data/printable.h"

namespace qs::loading {

using Bytes = std::span<const std::uint8_t>;

// A blob (texture page or WAV) inside TXTR or AUDO.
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
    std::vector<int> sound_audio;                          // per sound: AUDO entry or -1
    std::vector<std::vector<std::uint32_t>> sprite_items;  // per sprite: TPAG item per frame
    std::vector<std::uint32_t> background_items;
    std::vector<std::uint32_t> font_items;  // all FONT entries, the default one included
    std::vector<Font> all_fonts;
    std::uint32_t default_font = 0;
};

// Names come from the block: escaped so that an error stays one line.
inline std::string quoted(const std::string& s) {
    std::string out(1, '"');
    out += printable(s);
    out += '"';
    return out;
}

// What a field is, for a fault's message: a string, or a function that
// gives one, so that a record read without fault builds no text (a room
// holds hundreds of instances).
template <typename What>
std::string describe(const What& what) {
    if constexpr (std::is_invocable_v<const What&>) {
        return what();
    } else {
        return std::string(what);
    }
}

// Reads a boolean stored as a 0/1 word.
template <typename What>
bool flag(ByteReader& r, const What& what) {
    const std::uint32_t v = r.u32();
    if (v > 1)
        r.fail(describe(what) + " is " + std::to_string(v) + ", not 0 or 1");
    return v == 1;
}

template <typename What>
int non_negative(ByteReader& r, const What& what) {
    const std::int32_t v = r.i32();
    if (v < 0)
        r.fail(describe(what) + " is negative");
    return v;
}

template <typename What>
int positive(ByteReader& r, const What& what) {
    const std::int32_t v = r.i32();
    if (v <= 0)
        r.fail(describe(what) + " is " + std::to_string(v) + ", not positive");
    return v;
}

template <typename What>
double finite64(ByteReader& r, const What& what) {
    const double v = r.f64();
    if (!std::isfinite(v))
        r.fail(describe(what) + " is not a finite number");
    return v;
}

template <typename What>
float finite32(ByteReader& r, const What& what) {
    const float v = r.f32();
    if (!std::isfinite(v))
        r.fail(describe(what) + " is not a finite number");
    return v;
}

// Reads a resource reference: -1 for none or an index below `count`.
template <typename What>
int reference(ByteReader& r, std::size_t count, const What& what, const char* kind) {
    const std::int32_t v = r.i32();
    if (v < -1 || (v >= 0 && std::size_t(v) >= count)) {
        r.fail(describe(what) + " " + std::to_string(v) + " out of range (" +
               std::to_string(count) + " " + kind + ")");
    }
    return v;
}

template <typename What>
std::uint32_t index_below(ByteReader& r, std::size_t count, const What& what, const char* kind) {
    const std::uint32_t v = r.u32();
    if (v >= count)
        r.fail(describe(what) + " " + std::to_string(v) + " out of range (" +
               std::to_string(count) + " " + kind + ")");
    return v;
}

template <typename What>
const std::string& string_ref(ByteReader& r, const Tables& t, const What& what) {
    const std::uint32_t v = r.u32();
    if (v >= t.strings.size()) {
        r.fail(describe(what) + " string " + std::to_string(v) + " out of range (" +
               std::to_string(t.strings.size()) + " strings)");
    }
    return t.strings[v];
}

template <typename What>
std::string name_ref(ByteReader& r, const Tables& t, const What& what) {
    const std::string& s = string_ref(r, t, what);
    if (s.empty())
        r.fail(describe(what) + " has an empty name");
    return s;
}

inline void expect_end(const ByteReader& r) {
    if (r.remaining() != 0)
        r.fail(std::to_string(r.remaining()) + " bytes left over after the last record");
}

// The resource chunks: SOND, SPRT, BGND, PATH, FONT and OPTN.
void read_sounds(Bytes chunk, Tables& t, std::vector<Sound>& sounds);
void read_sprites(Bytes chunk, Tables& t, std::vector<Sprite>& sprites);
void read_backgrounds(Bytes chunk, Tables& t, std::vector<Background>& backgrounds);
void read_paths(Bytes chunk, const Tables& t, std::vector<Path>& paths);
void read_fonts(Bytes chunk, Tables& t);
void read_options(Bytes chunk, Tables& t);

// The world chunks: OBJT (with its parent chains checked) and ROOM.
void read_objects(Bytes chunk, const Tables& t, std::size_t sprite_count,
                  std::vector<ObjectDef>& objects);
void read_rooms(Bytes chunk, const Tables& t, const GameData& data, std::vector<Room>& rooms);

}  // namespace qs::loading
