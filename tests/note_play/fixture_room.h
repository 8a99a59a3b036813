// Small song rooms made for a test and packed into a game-data block of their
// own: the game's real resources, objects and rooms, with chosen rooms'
// instance lists replaced by a fixture (the furniture of a song room plus the
// notes a case needs).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/data/game_data.h"

namespace qs::test {

// One placed instance of a fixture room.
struct Placed {
    std::string object;
    double x = 0;
    double y = 0;
    unsigned alpha = 255;  // the top byte of the instance colour
};

// The x of lane 1..4.
double lane_x(int lane);
// The note object of lane 1..4 ("obj_p1" ...).
std::string note_object(int lane);
// A note of `lane` whose centre is at `y` after `steps` steps (it starts at y - 6 * steps).
Placed note_at(int lane, double y, int steps = 0);

// The furniture every song room holds, in room-list order: score display, miss
// line, lane buttons, judging and band lines, counting strip, "Title Screen"
// button, autoplay line. No controller, reference lines or fade-in overlay.
std::vector<Placed> song_furniture();

// The game's data read from its sources, with the instance lists of the rooms
// in `replaced` (room index -> its instances) swapped for fixtures; the rooms
// keep their other settings.
GameData game_data_with_rooms(const std::map<int, std::vector<Placed>>& replaced);

// The same, packed into a block file in a scratch folder; returns its path.
std::filesystem::path pack_with_rooms(const std::map<int, std::vector<Placed>>& replaced);

}  // namespace qs::test
