// Game data: the resources and rooms of a game, as the engine holds them in
// memory once the packed block has been read and checked.
//
// Every table is dense and indexed exactly as the game's code refers to it
// (objects 0..N-1, sprites 0..N-1, ...). Index -1 means "none" wherever a
// resource reference is optional. Images are decoded to straight (not
// premultiplied) RGBA8, row-major, top row first.
//
// Colours are 24-bit blue-green-red integers (0x0000FF is red), as the game's
// handlers pass them. A placed instance's colour carries its alpha in the top
// byte (0xFF000000 | bgr is opaque).
//
// Every struct compares field by field (==), so a loaded block can be checked
// against the sources it was packed from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/media/rgba_image.h"

namespace qs {

// A decoded picture: width * height * 4 bytes of straight RGBA8.
using Image = media::RgbaImage;

enum class CollisionKind : std::uint8_t { Rectangle = 0 };

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    int origin_x = 0;
    int origin_y = 0;
    // Collision box in frame pixels, both ends included.
    int bbox_left = 0;
    int bbox_top = 0;
    int bbox_right = 0;
    int bbox_bottom = 0;
    CollisionKind collision = CollisionKind::Rectangle;
    std::vector<Image> frames;  // at least one; each width x height

    bool operator==(const Sprite&) const = default;
};

struct Background {
    std::string name;
    Image image;

    bool operator==(const Background&) const = default;
};

struct PathPoint {
    double x = 0;
    double y = 0;
    double speed = 100;  // speed factor in percent

    bool operator==(const PathPoint&) const = default;
};

struct Path {
    std::string name;
    bool smooth = false;
    bool closed = false;
    int precision = 4;
    std::vector<PathPoint> points;  // at least two

    bool operator==(const Path&) const = default;
};

// One glyph of a bitmap font. The atlas rectangle (x, y, w, h) is drawn with
// its top left at (pen x + offset_x, line top + offset_y); the pen then moves
// by advance.
struct Glyph {
    std::uint32_t codepoint = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int offset_x = 0;
    int offset_y = 0;
    int advance = 0;

    bool operator==(const Glyph&) const = default;
};

struct Font {
    std::string name;
    std::string face;  // e.g. "Liberation Sans"
    int size_pt = 12;
    bool bold = false;
    int line_height = 0;        // pixels from one line's top to the next
    Image atlas;                // white RGB, coverage in alpha
    std::uint32_t first = 32;   // glyphs[i] is codepoint first + i
    std::vector<Glyph> glyphs;  // dense from `first`; missing ones have advance 0

    bool operator==(const Font&) const = default;
};

// Width in pixels of `text` in `font`: the sum of its characters' advances.
// Characters the font lacks count 0.
int text_width(const Font& font, std::string_view text);

enum class SoundKind : std::uint8_t {
    Embedded = 0,  // 16-bit PCM held in the game data
    Streamed = 1,  // an Ogg Vorbis file beside the executable, opened on play
};

struct Sound {
    std::string name;
    SoundKind kind = SoundKind::Embedded;
    double volume = 1.0;  // gain 0..1 applied on every play
    std::string file;     // streamed: "<name>.ogg"; embedded: empty
    // Embedded only: interleaved 16-bit samples.
    int channels = 0;
    int sample_rate = 0;
    std::vector<std::int16_t> samples;

    bool operator==(const Sound&) const = default;
};

struct ObjectDef {
    std::string name;
    int sprite = -1;
    bool visible = true;
    bool solid = false;
    int depth = 0;
    bool persistent = false;
    int parent = -1;
    int mask = -1;  // -1: the sprite's own box

    bool operator==(const ObjectDef&) const = default;
};

// Every room has this many background slots, used or not.
inline constexpr int background_slot_count = 8;

struct BackgroundSlot {
    bool visible = false;
    bool foreground = false;
    int background = -1;
    float x = 0;
    float y = 0;
    bool tile_x = false;
    bool tile_y = false;
    bool stretch = false;
    float hspeed = 0;
    float vspeed = 0;

    bool operator==(const BackgroundSlot&) const = default;
};

struct RoomInstance {
    int id = 0;  // unique across the whole game
    int object = 0;
    float x = 0;
    float y = 0;
    float xscale = 1;
    float yscale = 1;
    float angle = 0;
    std::uint32_t colour = 0xFFFFFFFFu;  // top byte alpha, low 24 bits blend (bgr)

    bool operator==(const RoomInstance&) const = default;
};

struct Room {
    std::string name;
    std::string caption;
    int width = 0;
    int height = 0;
    int speed = 30;
    bool persistent = false;
    std::uint32_t colour = 0;  // bgr
    bool draw_colour = true;
    std::array<BackgroundSlot, background_slot_count> backgrounds{};
    std::vector<RoomInstance> instances;  // in instance-list order

    bool operator==(const Room&) const = default;
};

struct GameOptions {
    std::string name;
    std::string caption;
    int window_width = 0;
    int window_height = 0;
    int room_speed = 30;
    int first_room = 0;
    bool sizeable = false;
    bool minimise_box = false;
    bool maximise_box = false;
    bool fullscreen_switch = false;  // Alt+Enter
    bool show_cursor = true;
    // Named text settings of the game, in the order given (e.g. a web address
    // the game opens); names are unique.
    std::vector<std::pair<std::string, std::string>> settings;

    bool operator==(const GameOptions&) const = default;
};

struct GameData {
    GameOptions options;
    std::vector<Sprite> sprites;
    std::vector<Background> backgrounds;
    std::vector<Path> paths;
    std::vector<Font> fonts;
    Font default_font;  // the engine's own font, selected by any font index not in `fonts`
    std::vector<Sound> sounds;
    std::vector<ObjectDef> objects;
    std::vector<Room> rooms;

    bool operator==(const GameData&) const = default;
};

}  // namespace qs
