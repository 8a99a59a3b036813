// Fixture rooms and their packing (see fixture_room.h). The sources are read
// once per test process; each fixture copies that data, swaps room instance
// lists and writes the block with the packer's own writer.
#include "tests/note_play/fixture_room.h"

#include <array>
#include <fstream>
#include <stdexcept>

#include "tests/note_play/headless_run.h"
#include "tools/packer/block_writer.h"
#include "tools/packer/sources.h"

namespace qs::test {
namespace {

// The static is initialised by the first call that succeeds; if reading throws, the next call
// tries again. Callers share this one object, so they copy it before changing anything.
const GameData& source_data() {
    static const GameData data = [] {
        std::string error;
        std::optional<GameData> read = read_sources(QS_SOURCE_ROOT, error);
        if (!read)
            throw std::runtime_error("cannot read the game's sources: " + error);
        return std::move(*read);
    }();
    return data;
}

// Turns a fixture's object name into the index a room instance stores. The first match wins, and
// an unknown name throws, so a misspelled fixture stops the test.
int object_index(const GameData& data, const std::string& name) {
    for (std::size_t i = 0; i < data.objects.size(); ++i) {
        if (data.objects[i].name == name)
            return static_cast<int>(i);
    }
    throw std::runtime_error("no object " + name);
}

}  // namespace

// Lanes count from 1. Lane 5 gives index 4, and lane 0 wraps to a huge index, so at() throws for
// both.
double lane_x(int lane) {
    constexpr std::array<double, 4> xs = {64, 160, 256, 352};
    return xs.at(static_cast<std::size_t>(lane - 1));
}

std::string note_object(int lane) { return "obj_p" + std::to_string(lane); }

// Notes fall 6 a step, so note_at(1, 544, 10) is placed at 484. Large step counts give negative y,
// above the room's top edge.
Placed note_at(int lane, double y, int steps) {
    return Placed{note_object(lane), lane_x(lane), y - 6.0 * steps};
}

// List order matters, because game_data_with_rooms hands out ids in this order. The paired judging
// lines lie evenly around y 544: 512 and 576, 508 and 580, 504 and 584.
std::vector<Placed> song_furniture() {
    return {
        {"obj_score_display", 16, 32},
        {"obj_del_line", 0, 704},
        {"obj_b1", 64, 544},
        {"obj_b2", 160, 544},
        {"obj_b3", 256, 544},
        {"obj_b4", 352, 544},
        {"obj_sc1_line", 208, 544},
        {"obj_sc2_line", 208, 512},
        {"obj_sc2_line", 208, 576},
        {"obj_sc3_line", 208, 508},
        {"obj_sc3_line", 208, 580},
        {"obj_sc4_line", 208, 584},
        {"obj_sc4_line", 208, 504},
        {"obj_refcount_line", 112, 0},
        {"obj_reset_button", 208, 16, 100},
        {"obj_autoplay_line", 208, 550, 120},
    };
}

GameData game_data_with_rooms(const std::map<int, std::vector<Placed>>& replaced) {
    GameData data = source_data();
    for (const auto& [index, placed] : replaced) {
        // An index without a room throws here.
        Room& room = data.rooms.at(static_cast<std::size_t>(index));
        room.instances.clear();
        // Room 3 starts at id 130000, so replaced rooms get separate ids while none holds more
        // than 10000 instances.
        int id = 100000 + 10000 * index;
        for (const Placed& p : placed) {
            RoomInstance inst;
            inst.id = id++;
            inst.object = object_index(data, p.object);
            inst.x = static_cast<float>(p.x);
            inst.y = static_cast<float>(p.y);
            // Alpha goes in the top byte over white: 100 gives 0x64FFFFFF.
            inst.colour = (static_cast<std::uint32_t>(p.alpha) << 24) | 0xFFFFFFu;
            room.instances.push_back(inst);
        }
    }
    return data;
}

std::filesystem::path pack_with_rooms(const std::map<int, std::vector<Placed>>& replaced) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> block =
        write_game_data(game_data_with_rooms(replaced), error);
    if (!block)
        throw std::runtime_error("cannot pack the fixture: " + error);
    const std::filesystem::path path = scratch_dir("pack") / "fixture.qsd";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(block->data()),
              static_cast<std::streamsize>(block->size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

}  // namespace qs::test
