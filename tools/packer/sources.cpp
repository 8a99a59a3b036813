// Source reading, in dependency order: sprites, backgrounds, paths, fonts and
// sounds first, then the objects that name sprites, then the rooms that name
// objects and backgrounds, and last the game settings that name a room.
// Every table must list its indices densely from 0 in order; every name is
// unique across all kinds, since resource_ids.h puts them in one namespace.
#include "tools/packer/sources.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/data/format.h"
#include "engine/data/png_decode.h"
#include "engine/data/wav_reader.h"
#include "tools/packer/font_builder.h"
#include "tools/packer/text_table.h"

namespace qs {
namespace {

namespace fs = std::filesystem;

enum class Assets { Skip, Load };

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message) { throw SourceError(message); }

[[noreturn]] void fail_at(const TextTable& table, const TableRow& row, const std::string& what) {
    fail(table.file + ":" + std::to_string(row.line) + ": " + what);
}

class Reader {
public:
    Reader(fs::path root, Assets assets) : m_root(std::move(root)), m_assets(assets) {}

    GameData read() {
        read_sprites();
        read_backgrounds();
        read_paths();
        read_fonts();
        read_sounds();
        read_objects();
        read_rooms();
        read_game();
        return std::move(m_data);
    }

private:
    TextTable table(const std::string& relative, char separator) {
        std::string error;
        auto t = read_table(m_root / relative, relative, separator, error);
        if (!t) fail(error);
        return std::move(*t);
    }

    // Checks the field count and that the index column counts up from 0.
    void check_row(const TextTable& t, const TableRow& row, std::size_t fields, std::size_t expected_index) {
        if (row.fields.size() != fields) {
            fail_at(t, row, std::to_string(row.fields.size()) + " fields, expected " + std::to_string(fields));
        }
        int index = 0;
        if (!parse_int(row.fields[0], 0, 1 << 30, index) || std::size_t(index) != expected_index) {
            fail_at(t, row, "index " + row.fields[0] + ", expected " + std::to_string(expected_index) +
                                " (indices are dense from 0, in order)");
        }
    }

    // Registers a resource name: a C++ identifier, unique across every kind.
    void add_name(const TextTable& t, const TableRow& row, const std::string& name,
                  std::map<std::string, int>& kind, int index) {
        const bool identifier = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
                                std::all_of(name.begin(), name.end(), [](char c) {
                                    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                                });
        if (!identifier) fail_at(t, row, "name \"" + name + "\" is not an identifier");
        if (!m_all_names.insert(name).second) fail_at(t, row, "name " + name + " is used twice");
        kind[name] = index;
    }

    int integer(const TextTable& t, const TableRow& row, std::size_t field, const char* what,
                long long low = -(1ll << 30), long long high = 1ll << 30) {
        int v = 0;
        if (!parse_int(row.fields[field], low, high, v)) fail_at(t, row, std::string(what) + " \"" + row.fields[field] + "\" is not a valid number");
        return v;
    }

    bool boolean(const TextTable& t, const TableRow& row, std::size_t field, const char* what) {
        bool v = false;
        if (!parse_bool(row.fields[field], v)) fail_at(t, row, std::string(what) + " \"" + row.fields[field] + "\" is not 0 or 1");
        return v;
    }

    int lookup(const TextTable& t, const TableRow& row, const std::string& name,
               const std::map<std::string, int>& kind, const char* what) {
        if (name == "-") return -1;
        const auto it = kind.find(name);
        if (it == kind.end()) fail_at(t, row, std::string("no ") + what + " named " + name);
        return it->second;
    }

    std::vector<std::uint8_t> file_bytes(const fs::path& relative) {
        std::ifstream in(m_root / relative, std::ios::binary);
        if (!in) fail(relative.string() + ": missing");
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    Image picture(const fs::path& relative, int width, int height) {
        std::string error;
        auto image = decode_png(file_bytes(relative), format::max_page_side, error);
        if (!image) fail(relative.string() + ": " + error);
        if (image->width != width || image->height != height) {
            fail(relative.string() + ": " + std::to_string(image->width) + " x " + std::to_string(image->height) +
                 " pixels, expected " + std::to_string(width) + " x " + std::to_string(height));
        }
        return std::move(*image);
    }

    void read_sprites() {
        const TextTable t = table("resources/sprites.tsv", '\t');
        for (const TableRow& row : t.rows) {
            check_row(t, row, 12, m_data.sprites.size());
            Sprite s;
            s.name = row.fields[1];
            add_name(t, row, s.name, m_sprites, static_cast<int>(m_data.sprites.size()));
            s.width = integer(t, row, 2, "width", 1, format::max_page_side);
            s.height = integer(t, row, 3, "height", 1, format::max_page_side);
            s.origin_x = integer(t, row, 4, "origin_x");
            s.origin_y = integer(t, row, 5, "origin_y");
            s.bbox_left = integer(t, row, 6, "bbox_left");
            s.bbox_top = integer(t, row, 7, "bbox_top");
            s.bbox_right = integer(t, row, 8, "bbox_right");
            s.bbox_bottom = integer(t, row, 9, "bbox_bottom");
            if (s.bbox_left < 0 || s.bbox_top < 0 || s.bbox_left > s.bbox_right || s.bbox_top > s.bbox_bottom ||
                s.bbox_right >= s.width || s.bbox_bottom >= s.height) {
                fail_at(t, row, "bounding box lies outside the frame");
            }
            const int frames = integer(t, row, 10, "frames", 1, 1000);
            if (row.fields[11] != "rect") fail_at(t, row, "collision \"" + row.fields[11] + "\" is not rect");
            s.collision = CollisionKind::Rectangle;
            if (m_assets == Assets::Load) {
                for (int f = 0; f < frames; ++f) {
                    s.frames.push_back(picture(fs::path("resources/sprites") / (s.name + "_" + std::to_string(f) + ".png"),
                                               s.width, s.height));
                }
            } else {
                s.frames.resize(static_cast<std::size_t>(frames));
            }
            m_data.sprites.push_back(std::move(s));
        }
    }

    void read_backgrounds() {
        const TextTable t = table("resources/backgrounds.tsv", '\t');
        for (const TableRow& row : t.rows) {
            check_row(t, row, 4, m_data.backgrounds.size());
            Background b;
            b.name = row.fields[1];
            add_name(t, row, b.name, m_backgrounds, static_cast<int>(m_data.backgrounds.size()));
            const int width = integer(t, row, 2, "width", 1, format::max_page_side);
            const int height = integer(t, row, 3, "height", 1, format::max_page_side);
            if (m_assets == Assets::Load) {
                b.image = picture(fs::path("resources/backgrounds") / (b.name + ".png"), width, height);
            }
            m_data.backgrounds.push_back(std::move(b));
        }
    }

    void read_paths() {
        const TextTable t = table("resources/paths.tsv", '\t');
        for (const TableRow& row : t.rows) {
            check_row(t, row, 5, m_data.paths.size());
            Path p;
            p.name = row.fields[1];
            add_name(t, row, p.name, m_paths, static_cast<int>(m_data.paths.size()));
            if (row.fields[2] != "straight" && row.fields[2] != "smooth") {
                fail_at(t, row, "kind \"" + row.fields[2] + "\" is not straight or smooth");
            }
            p.smooth = row.fields[2] == "smooth";
            p.closed = boolean(t, row, 3, "closed");
            p.precision = integer(t, row, 4, "precision", 0, 1 << 20);
            const TextTable points = table("resources/paths/" + p.name + ".txt", ' ');
            for (const TableRow& pr : points.rows) {
                if (pr.fields.size() != 3) fail_at(points, pr, "expected x y speed");
                PathPoint pt;
                if (!parse_double(pr.fields[0], pt.x) || !parse_double(pr.fields[1], pt.y) ||
                    !parse_double(pr.fields[2], pt.speed)) {
                    fail_at(points, pr, "x, y and speed must be numbers");
                }
                p.points.push_back(pt);
            }
            if (p.points.size() < 2) fail(points.file + ": a path needs at least two points");
            m_data.paths.push_back(std::move(p));
        }
    }

    Font font_row(const TextTable& t, const TableRow& row) {
        FontRequest request;
        request.name = row.fields[1];
        request.size_pt = integer(t, row, 3, "size_pt", 1, 500);
        request.bold = boolean(t, row, 4, "bold");
        int first = 0, last = 0;
        first = integer(t, row, 5, "first", 0, 0x10FFFF);
        last = integer(t, row, 6, "last", 0, 0x10FFFF);
        if (last < first) fail_at(t, row, "last codepoint before the first");
        request.first = static_cast<std::uint32_t>(first);
        request.last = static_cast<std::uint32_t>(last);
        if (m_assets == Assets::Skip) {
            Font f;
            f.name = request.name;
            f.size_pt = request.size_pt;
            f.bold = request.bold;
            f.first = request.first;
            return f;
        }
        request.face_path = find_system_font(row.fields[2]);
        if (request.face_path.empty()) fail_at(t, row, "font file " + row.fields[2] + " not found in the system font folders");
        std::string error;
        auto font = build_font(request, error);
        if (!font) fail_at(t, row, error);
        return std::move(*font);
    }

    void read_fonts() {
        const TextTable t = table("resources/fonts.tsv", '\t');
        bool have_default = false;
        for (const TableRow& row : t.rows) {
            if (!row.fields.empty() && row.fields[0] == "default") {
                if (row.fields.size() != 7) fail_at(t, row, std::to_string(row.fields.size()) + " fields, expected 7");
                if (have_default) fail_at(t, row, "a second default font");
                // The default font is font -1 to the game, so it gets no constant of its own.
                m_data.default_font = font_row(t, row);
                have_default = true;
                continue;
            }
            check_row(t, row, 7, m_data.fonts.size());
            add_name(t, row, row.fields[1], m_fonts, static_cast<int>(m_data.fonts.size()));
            m_data.fonts.push_back(font_row(t, row));
        }
        if (!have_default) fail("resources/fonts.tsv: no default font row");
    }

    void read_sounds() {
        const TextTable t = table("resources/sounds.tsv", '\t');
        for (const TableRow& row : t.rows) {
            check_row(t, row, 5, m_data.sounds.size());
            Sound s;
            s.name = row.fields[1];
            add_name(t, row, s.name, m_sounds, static_cast<int>(m_data.sounds.size()));
            const std::string& kind = row.fields[2];
            const std::string& file = row.fields[3];
            if (!parse_double(row.fields[4], s.volume) || s.volume < 0 || s.volume > 1) {
                fail_at(t, row, "volume \"" + row.fields[4] + "\" is not a number from 0 to 1");
            }
            if (kind == "streamed") {
                s.kind = SoundKind::Streamed;
                if (file != s.name + ".ogg") fail_at(t, row, "a streamed sound's file is " + s.name + ".ogg");
                s.file = file;
            } else if (kind == "embedded") {
                s.kind = SoundKind::Embedded;
                if (file != "-" && m_assets == Assets::Load) {
                    const fs::path relative = fs::path("resources/sounds") / file;
                    std::string error;
                    auto wav = read_wav(file_bytes(relative), error);
                    if (!wav) fail(relative.string() + ": " + error);
                    s.channels = wav->channels;
                    s.sample_rate = wav->sample_rate;
                    s.samples = std::move(wav->samples);
                }
            } else {
                fail_at(t, row, "kind \"" + kind + "\" is not embedded or streamed");
            }
            m_data.sounds.push_back(std::move(s));
        }
    }

    void read_objects() {
        const TextTable t = table("objects/objects.tsv", '\t');
        // Parents may come later in the table, so names are gathered first.
        std::map<std::string, int> objects;
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            check_row(t, t.rows[i], 9, i);
            add_name(t, t.rows[i], t.rows[i].fields[1], objects, static_cast<int>(i));
        }
        for (const TableRow& row : t.rows) {
            ObjectDef o;
            o.name = row.fields[1];
            o.sprite = lookup(t, row, row.fields[2], m_sprites, "sprite");
            o.visible = boolean(t, row, 3, "visible");
            o.solid = boolean(t, row, 4, "solid");
            o.depth = integer(t, row, 5, "depth");
            o.persistent = boolean(t, row, 6, "persistent");
            o.parent = lookup(t, row, row.fields[7], objects, "object");
            o.mask = lookup(t, row, row.fields[8], m_sprites, "sprite");
            m_data.objects.push_back(std::move(o));
        }
        for (std::size_t i = 0; i < m_data.objects.size(); ++i) {
            int at = m_data.objects[i].parent;
            for (std::size_t steps = 0; at != -1; ++steps) {
                if (steps >= m_data.objects.size()) fail_at(t, t.rows[i], "parent chain loops");
                at = m_data.objects[at].parent;
            }
        }
        m_objects = std::move(objects);
    }

    // One `background SLOT key=value ...` line.
    void background_line(const TextTable& t, const TableRow& row, Room& room) {
        const int slot_index = integer(t, row, 1, "background slot", 0, 7);
        BackgroundSlot slot;
        for (std::size_t i = 2; i < row.fields.size(); ++i) {
            const std::string& field = row.fields[i];
            const auto eq = field.find('=');
            if (eq == std::string::npos) fail_at(t, row, "\"" + field + "\" is not key=value");
            const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
            bool flag_value = false;
            double number = 0;
            auto need_bool = [&] {
                if (!parse_bool(value, flag_value)) fail_at(t, row, key + " must be 0 or 1");
                return flag_value;
            };
            auto need_number = [&] {
                if (!parse_double(value, number)) fail_at(t, row, key + " must be a number");
                return static_cast<float>(number);
            };
            if (key == "visible") slot.visible = need_bool();
            else if (key == "foreground") slot.foreground = need_bool();
            else if (key == "tile_x") slot.tile_x = need_bool();
            else if (key == "tile_y") slot.tile_y = need_bool();
            else if (key == "stretch") slot.stretch = need_bool();
            else if (key == "image") slot.background = lookup(t, row, value, m_backgrounds, "background");
            else if (key == "x") slot.x = need_number();
            else if (key == "y") slot.y = need_number();
            else if (key == "hspeed") slot.hspeed = need_number();
            else if (key == "vspeed") slot.vspeed = need_number();
            else fail_at(t, row, "unknown background setting " + key);
        }
        room.backgrounds[static_cast<std::size_t>(slot_index)] = slot;
    }

    void instance_line(const TextTable& t, const TableRow& row, Room& room) {
        if (row.fields.size() != 9) fail_at(t, row, "instance needs ID OBJECT X Y XSCALE YSCALE ANGLE COLOUR");
        RoomInstance inst;
        inst.id = integer(t, row, 1, "instance id", 0, 0x7FFFFFFF);
        if (!m_instance_ids.insert(inst.id).second) fail_at(t, row, "instance id " + row.fields[1] + " is used twice");
        inst.object = lookup(t, row, row.fields[2], m_objects, "object");
        if (inst.object < 0) fail_at(t, row, "an instance needs an object");
        float* numbers[] = {&inst.x, &inst.y, &inst.xscale, &inst.yscale, &inst.angle};
        for (std::size_t i = 0; i < 5; ++i) {
            double v = 0;
            if (!parse_double(row.fields[3 + i], v)) fail_at(t, row, "\"" + row.fields[3 + i] + "\" is not a number");
            *numbers[i] = static_cast<float>(v);
        }
        if (!parse_u32(row.fields[8], inst.colour)) fail_at(t, row, "colour \"" + row.fields[8] + "\" is not a number");
        room.instances.push_back(inst);
    }

    Room room_file(const fs::path& relative, const std::string& expected_name) {
        const TextTable t = table(relative.string(), ' ');
        Room room;
        std::set<std::string> seen;
        for (const TableRow& row : t.rows) {
            const std::string& key = row.fields[0];
            if (key != "background" && key != "instance" && !seen.insert(key).second) {
                fail_at(t, row, key + " given twice");
            }
            auto one_value = [&] {
                if (row.fields.size() != 2) fail_at(t, row, key + " takes one value");
            };
            if (key == "name") {
                one_value();
                room.name = row.fields[1];
                if (room.name != expected_name) fail_at(t, row, "name " + room.name + " does not match the file name");
            } else if (key == "caption") {
                for (std::size_t i = 1; i < row.fields.size(); ++i) room.caption += (i > 1 ? " " : "") + row.fields[i];
            } else if (key == "size") {
                if (row.fields.size() != 3) fail_at(t, row, "size takes width and height");
                room.width = integer(t, row, 1, "width", 1, 1 << 20);
                room.height = integer(t, row, 2, "height", 1, 1 << 20);
            } else if (key == "speed") {
                one_value();
                room.speed = integer(t, row, 1, "speed", 1, 1000);
            } else if (key == "persistent") {
                one_value();
                room.persistent = boolean(t, row, 1, "persistent");
            } else if (key == "colour") {
                one_value();
                if (!parse_u32(row.fields[1], room.colour) || room.colour > 0xFFFFFFu) {
                    fail_at(t, row, "colour must be a 24-bit number");
                }
            } else if (key == "draw_colour") {
                one_value();
                room.draw_colour = boolean(t, row, 1, "draw_colour");
            } else if (key == "background") {
                if (row.fields.size() < 2) fail_at(t, row, "background needs a slot");
                background_line(t, row, room);
            } else if (key == "instance") {
                instance_line(t, row, room);
            } else {
                fail_at(t, row, "unknown setting " + key);
            }
        }
        if (room.name.empty()) fail(t.file + ": no name line");
        if (room.width == 0) fail(t.file + ": no size line");
        return room;
    }

    void read_rooms() {
        std::map<int, fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(m_root / "rooms", ec)) {
            const std::string file = entry.path().filename().string();
            if (entry.path().extension() != ".room") continue;
            int index = 0;
            if (file.size() < 4 || file[2] != '_' || !parse_int(file.substr(0, 2), 0, 99, index)) {
                fail("rooms/" + file + ": room files are named NN_<name>.room");
            }
            if (!files.emplace(index, fs::path("rooms") / file).second) fail("rooms/" + file + ": a second room " + file.substr(0, 2));
        }
        if (ec) fail("rooms: cannot be read");
        if (files.empty()) fail("rooms: no room files");
        for (const auto& [index, relative] : files) {
            if (std::size_t(index) != m_data.rooms.size()) {
                fail("rooms: room " + std::to_string(m_data.rooms.size()) + " missing (indices are dense from 0)");
            }
            const std::string stem = relative.stem().string().substr(3);
            Room room = room_file(relative, stem);
            if (!m_all_names.insert(room.name).second) fail(relative.string() + ": name " + room.name + " is used twice");
            m_rooms[room.name] = index;
            m_data.rooms.push_back(std::move(room));
        }
    }

    void read_game() {
        const TextTable t = table("resources/game.txt", ' ');
        std::set<std::string> seen;
        GameOptions& g = m_data.options;
        for (const TableRow& row : t.rows) {
            const std::string& key = row.fields[0];
            if (!seen.insert(key).second) fail_at(t, row, key + " given twice");
            std::string value;
            for (std::size_t i = 1; i < row.fields.size(); ++i) value += (i > 1 ? " " : "") + row.fields[i];
            auto number = [&] { return integer(t, row, 1, key.c_str(), 1, 1 << 20); };
            auto flag = [&] { return boolean(t, row, 1, key.c_str()); };
            if (key != "name" && key != "caption" && row.fields.size() != 2) fail_at(t, row, key + " takes one value");
            if (key == "name") g.name = value;
            else if (key == "caption") g.caption = value;
            else if (key == "window_width") g.window_width = number();
            else if (key == "window_height") g.window_height = number();
            else if (key == "room_speed") g.room_speed = number();
            else if (key == "first_room") g.first_room = lookup(t, row, value, m_rooms, "room");
            else if (key == "sizeable") g.sizeable = flag();
            else if (key == "minimise_box") g.minimise_box = flag();
            else if (key == "maximise_box") g.maximise_box = flag();
            else if (key == "fullscreen_switch") g.fullscreen_switch = flag();
            else if (key == "show_cursor") g.show_cursor = flag();
            else fail_at(t, row, "unknown setting " + key);
        }
        for (const char* key : {"name", "window_width", "window_height", "room_speed", "first_room"}) {
            if (!seen.count(key)) fail(t.file + ": no " + key + " line");
        }
        if (g.first_room < 0) fail(t.file + ": first_room must name a room");
    }

    fs::path m_root;
    Assets m_assets;
    GameData m_data;
    std::set<std::string> m_all_names;
    std::set<int> m_instance_ids;
    std::map<std::string, int> m_sprites, m_backgrounds, m_paths, m_fonts, m_sounds, m_objects, m_rooms;
};

std::optional<GameData> read(const fs::path& root, Assets assets, std::string& error) {
    try {
        return Reader(root, assets).read();
    } catch (const SourceError& e) {
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<GameData> read_sources(const std::filesystem::path& repo_root, std::string& error) {
    return read(repo_root, Assets::Load, error);
}

std::optional<GameData> read_source_tables(const std::filesystem::path& repo_root, std::string& error) {
    return read(repo_root, Assets::Skip, error);
}

}  // namespace qs
