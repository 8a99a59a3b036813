// Reading objects/objects.tsv and the rooms/*.room files: objects naming
// sprites and parents, rooms with their background slots and placed instances.
#include "tools/packer/source_reader.h"

#include "engine/data/format.h"

namespace qs::sources {

// Turns the object table and the room files into m_data entries, with each name reference resolved
// to an index. Objects need the sprite names, and rooms need the background and object names, so
// read_rooms has to run after read_objects, which fills m_objects as its last step. read_rooms
// finds and orders the files, room_file goes through one line by line, and background_line and
// instance_line write into the Room they are handed. Instance ids are collected in the Reader,
// across rooms.
void Reader::read_objects() {
    const TextTable t = table("objects/objects.tsv", '\t');
    // Parents may come later in the table, so names are gathered first.
    std::map<std::string, int> objects;
    // This pass also checks the field count of each row, so the second pass can read fields up to
    // 8 directly.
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
        // Looks in the local map, because m_objects is still empty until the end of this function.
        o.parent = lookup(t, row, row.fields[7], objects, "object");
        o.mask = lookup(t, row, row.fields[8], m_sprites, "sprite");
        m_data.objects.push_back(std::move(o));
    }
    for (std::size_t i = 0; i < m_data.objects.size(); ++i) {
        int at = m_data.objects[i].parent;
        // A chain without a loop visits each object at most once, so it ends before the step count
        // reaches the number of objects. With two objects that name each other, steps 0 and 1 pass
        // and step 2 fails. An object that is its own parent is caught the same way.
        for (std::size_t steps = 0; at != -1; ++steps) {
            if (steps >= m_data.objects.size())
                fail_at(t, t.rows[i], "parent chain loops");
            at = m_data.objects[at].parent;
        }
    }
    m_objects = std::move(objects);
}

// One `background SLOT key=value ...` line.
void Reader::background_line(const TextTable& t, const TableRow& row, Room& room) {
    // Field 1 is known to exist because room_file checks for it before calling.
    const int slot_index = integer(t, row, 1, "background slot", 0, 7);
    BackgroundSlot slot;
    for (std::size_t i = 2; i < row.fields.size(); ++i) {
        const std::string& field = row.fields[i];
        // Splits at the first equals sign, so x=12 gives key x and value 12, and any later equals
        // sign belongs to the value.
        const auto eq = field.find('=');
        if (eq == std::string::npos)
            fail_at(t, row, "\"" + field + "\" is not key=value");
        const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
        bool flag_value = false;
        double number = 0;
        // These helpers run only in the branch whose key matched, so a value is parsed as the type
        // its key needs; image=sky is never tried as a number.
        auto need_bool = [&] {
            if (!parse_bool(value, flag_value))
                fail_at(t, row, key + " must be 0 or 1");
            return flag_value;
        };
        auto need_number = [&] {
            if (!parse_double(value, number))
                fail_at(t, row, key + " must be a number");
            return static_cast<float>(number);
        };
        if (key == "visible")
            slot.visible = need_bool();
        else if (key == "foreground")
            slot.foreground = need_bool();
        else if (key == "tile_x")
            slot.tile_x = need_bool();
        else if (key == "tile_y")
            slot.tile_y = need_bool();
        else if (key == "stretch")
            slot.stretch = need_bool();
        else if (key == "image")
            slot.background = lookup(t, row, value, m_backgrounds, "background");
        else if (key == "x")
            slot.x = need_number();
        else if (key == "y")
            slot.y = need_number();
        else if (key == "hspeed")
            slot.hspeed = need_number();
        else if (key == "vspeed")
            slot.vspeed = need_number();
        else
            fail_at(t, row, "unknown background setting " + key);
    }
    // The slot was built from its defaults, so a later line for the same slot replaces the earlier
    // one whole instead of merging with it.
    room.backgrounds[static_cast<std::size_t>(slot_index)] = slot;
}

void Reader::instance_line(const TextTable& t, const TableRow& row, Room& room) {
    // Nine fields are the word instance and the eight values the message lists.
    if (row.fields.size() != 9)
        fail_at(t, row, "instance needs ID OBJECT X Y XSCALE YSCALE ANGLE COLOUR");
    RoomInstance inst;
    inst.id = integer(t, row, 1, "instance id", 0, 0x7FFFFFFF);
    // The set belongs to the Reader and is not cleared between rooms, so an id must be unique
    // across the whole game.
    if (!m_instance_ids.insert(inst.id).second)
        fail_at(t, row, "instance id " + row.fields[1] + " is used twice");
    inst.object = lookup(t, row, row.fields[2], m_objects, "object");
    // lookup accepts a dash and returns -1 for it, which is fine for an optional sprite but not
    // here.
    if (inst.object < 0)
        fail_at(t, row, "an instance needs an object");
    // The order must follow the columns: entry i takes field 3 + i, so x comes from field 3 and
    // angle from field 7, with the colour after them in field 8.
    float* numbers[] = {&inst.x, &inst.y, &inst.xscale, &inst.yscale, &inst.angle};
    for (std::size_t i = 0; i < 5; ++i) {
        double v = 0;
        if (!parse_double(row.fields[3 + i], v))
            fail_at(t, row, "\"" + row.fields[3 + i] + "\" is not a number");
        *numbers[i] = static_cast<float>(v);
    }
    if (!parse_u32(row.fields[8], inst.colour))
        fail_at(t, row, "colour \"" + row.fields[8] + "\" is not a number");
    room.instances.push_back(inst);
}

Room Reader::room_file(const fs::path& relative, const std::string& expected_name) {
    const TextTable t = table(relative.string(), ' ');
    Room room;
    std::set<std::string> seen;
    for (const TableRow& row : t.rows) {
        const std::string& key = row.fields[0];
        // Only background and instance lines may repeat. The insert also records the key, so a
        // second size line, for example, fails here before its values are read.
        if (key != "background" && key != "instance" && !seen.insert(key).second) {
            fail_at(t, row, key + " given twice");
        }
        auto one_value = [&] {
            if (row.fields.size() != 2)
                fail_at(t, row, key + " takes one value");
        };
        if (key == "name") {
            one_value();
            room.name = row.fields[1];
            if (room.name != expected_name)
                fail_at(t, row, "name " + room.name + " does not match the file name");
        } else if (key == "caption") {
            // The line was split at spaces, so the words are joined again with one space between
            // them. A caption line with no words leaves the caption empty.
            for (std::size_t i = 1; i < row.fields.size(); ++i)
                room.caption += (i > 1 ? " " : "") + row.fields[i];
        } else if (key == "size") {
            if (row.fields.size() != 3)
                fail_at(t, row, "size takes width and height");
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
            // Room colours are held to 24 bits, a limit that instance_line does not apply to an
            // instance's colour.
            if (!parse_u32(row.fields[1], room.colour) || room.colour > 0xFFFFFFu) {
                fail_at(t, row, "colour must be a 24-bit number");
            }
        } else if (key == "draw_colour") {
            one_value();
            room.draw_colour = boolean(t, row, 1, "draw_colour");
        } else if (key == "background") {
            if (row.fields.size() < 2)
                fail_at(t, row, "background needs a slot");
            background_line(t, row, room);
        } else if (key == "instance") {
            instance_line(t, row, room);
        } else {
            fail_at(t, row, "unknown setting " + key);
        }
    }
    // Only the name and the size are required; other settings left out keep the Room's defaults.
    if (room.name.empty())
        fail(t.file + ": no name line");
    // A size line cannot set a width below 1, so 0 here means that none was read.
    if (room.width == 0)
        fail(t.file + ": no size line");
    return room;
}

void Reader::read_rooms() {
    // Directory order is unspecified, so the map sorts the rooms by number before they are read.
    std::map<int, fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_root / "rooms", ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".room")
            continue;
        int index = 0;
        // 03_cave.room gives index 3. The length test comes first so that file[2] and the
        // two-digit prefix exist.
        if (file.size() < 4 || file[2] != '_' || !parse_int(file.substr(0, 2), 0, 99, index)) {
            fail("rooms/" + file + ": room files are named NN_<name>.room");
        }
        if (!files.emplace(index, fs::path("rooms") / file).second)
            fail("rooms/" + file + ": a second room " + file.substr(0, 2));
    }
    // A folder that cannot be opened gives an empty loop with ec set, so this test must come
    // before the one for no files to give the right message.
    if (ec)
        fail("rooms: cannot be read");
    if (files.empty())
        fail("rooms: no room files");
    for (const auto& [index, relative] : files) {
        // Files arrive in ascending order, so the first gap shows at once: with 00, 01 and 03,
        // index 3 meets a size of 2 and room 2 is reported missing.
        if (std::size_t(index) != m_data.rooms.size()) {
            fail("rooms: room " + std::to_string(m_data.rooms.size()) +
                 " missing (indices are dense from 0)");
        }
        // Drops the two digits and the underscore, so 03_cave leaves cave, which the file's name
        // line must repeat.
        const std::string stem = relative.stem().string().substr(3);
        Room room = room_file(relative, stem);
        // There is no table row to pass to add_name, so the name goes into the shared set
        // directly; a clash with another kind of resource is still refused.
        if (!m_all_names.insert(room.name).second)
            fail(relative.string() + ": name " + room.name + " is used twice");
        m_rooms[room.name] = index;
        m_data.rooms.push_back(std::move(room));
    }
}

}  // namespace qs::sources
