// The game's sources read once through the packer's reader, shared by the
// content tests, and small lookups on them.
#pragma once

#include <string>
#include <vector>

#include "engine/data/game_data.h"

namespace qs::test {

// The game data read from the repository's source files (fails the test
// program when they cannot be read).
const GameData& sources();

// Index of the named object, room or sprite; -1 when absent.
int object_index(const std::string& name);
int room_index(const std::string& name);
const Sprite* sprite(const std::string& name);

// The named room's instances of one object, in list order.
std::vector<RoomInstance> instances_of(const Room& room, const std::string& object);

// A note of a chart: lane 1 to 4 and placed y.
struct ChartNote {
    int lane;
    int y;
};

// The notes of a room (objects obj_p1 to obj_p4) in time order: descending
// y, lanes ascending within a chord.
std::vector<ChartNote> chart_of(const Room& room);

}  // namespace qs::test
