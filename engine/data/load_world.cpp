// Reading the world chunks of the packed block: the objects, whose parent
// chains must end, and the rooms with their background slots and placed
// instances, every reference checked against the tables read before.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/data/format.h"
#include "engine/data/load_tables.h"

namespace qs::loading {

void read_objects(Bytes chunk, const Tables& t, std::size_t sprite_count,
                  std::vector<ObjectDef>& objects) {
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
            r.fail("object " + std::to_string(i) + " " + quoted(objects[i].name) +
                   " has a parent cycle");
        }
        for (int w : walked)
            chain[w] = Chain::Ends;
    }
}

namespace {

// A placed instance's id and where it was read.
struct PlacedId {
    int id;
    std::uint32_t room, instance;
};

// Where in `ids` (in reading order) the first id is that an earlier one has.
std::optional<std::size_t> first_repeated(const std::vector<PlacedId>& ids) {
    std::vector<std::pair<int, std::size_t>> sorted;  // id, place in `ids`
    sorted.reserve(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k)
        sorted.emplace_back(ids[k].id, k);
    std::sort(sorted.begin(), sorted.end());
    std::optional<std::size_t> first;
    for (std::size_t k = 1; k < sorted.size(); ++k) {
        if (sorted[k].first == sorted[k - 1].first && (!first || sorted[k].second < *first))
            first = sorted[k].second;
    }
    return first;
}

// Reads the room records, gathering each instance's id in `ids` unchecked.
void read_room_records(ByteReader& r, std::uint32_t count, const Tables& t, const GameData& data,
                       std::vector<Room>& rooms, std::vector<PlacedId>& ids) {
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
        if (room.colour > 0xFFFFFFu)
            r.fail(what + " colour is not a 24-bit colour");
        room.draw_colour = flag(r, what + " draw_colour");
        for (std::size_t s = 0; s < room.backgrounds.size(); ++s) {
            const std::string slot_what = what + " background slot " + std::to_string(s);
            BackgroundSlot& slot = room.backgrounds[s];
            const std::uint32_t flags = r.u32();
            if (flags & ~format::slot_all)
                r.fail(slot_what + " has unknown flag bits");
            slot.visible = flags & format::slot_visible;
            slot.foreground = flags & format::slot_foreground;
            slot.tile_x = flags & format::slot_tile_x;
            slot.tile_y = flags & format::slot_tile_y;
            slot.stretch = flags & format::slot_stretch;
            slot.background =
                reference(r, data.backgrounds.size(), slot_what + " background", "backgrounds");
            slot.x = finite32(r, slot_what + " x");
            slot.y = finite32(r, slot_what + " y");
            slot.hspeed = finite32(r, slot_what + " hspeed");
            slot.vspeed = finite32(r, slot_what + " vspeed");
        }
        const std::uint32_t instances = r.u32();
        r.expect_records(instances, 32, "instances");
        room.instances.resize(instances);
        for (std::uint32_t n = 0; n < instances; ++n) {
            const auto field = [&what, n](const char* name) {
                return [&what, n, name] {
                    return what + " instance " + std::to_string(n) + " " + name;
                };
            };
            RoomInstance& inst = room.instances[n];
            inst.id = r.i32();
            ids.push_back({inst.id, i, n});
            inst.object =
                static_cast<int>(index_below(r, data.objects.size(), field("object"), "objects"));
            inst.x = finite32(r, field("x"));
            inst.y = finite32(r, field("y"));
            inst.xscale = finite32(r, field("xscale"));
            inst.yscale = finite32(r, field("yscale"));
            inst.angle = finite32(r, field("angle"));
            inst.colour = r.u32();
        }
    }
    expect_end(r);
}

}  // namespace

void read_rooms(Bytes chunk, const Tables& t, const GameData& data, std::vector<Room>& rooms) {
    ByteReader r(chunk, "ROOM");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 36 + background_slot_count * 24, "rooms");
    rooms.resize(count);
    // Instance ids are unique across the game. They are checked once read, and
    // before any other fault of the chunk is told, so the fault told is still
    // the first in reading order: a search tree filled as they were read cost
    // more than reading all the rooms.
    std::vector<PlacedId> ids;
    const auto refuse_repeated_id = [&] {
        if (const auto k = first_repeated(ids)) {
            const PlacedId& p = ids[*k];
            r.fail("room " + std::to_string(p.room) + " instance " + std::to_string(p.instance) +
                   " id " + std::to_string(p.id) + " is used twice");
        }
    };
    try {
        read_room_records(r, count, t, data, rooms, ids);
    } catch (const BlockError&) {
        refuse_repeated_id();
        throw;
    }
    refuse_repeated_id();
}

}  // namespace qs::loading
