// The song rooms as lists of placed instances.
//
// Every song room (and the template room rm_song_base) holds the same
// furniture, a column of reference lines one every 256 pixels above the room,
// a column of lane pictures, a few reference lines left of the room, and its
// chart with its end lines. The instance list order matters where instances
// share a depth: the first in the list is drawn last, on top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/roomgen/chart.h"

namespace qs::content {

// One placed instance; scale 1, angle 0 and a white blend throughout.
struct Placed {
    std::string object;
    int x = 0;
    int y = 0;
    std::uint8_t alpha = 255;
};

// What sets one song room apart from another.
struct SongRoomDef {
    int index = 3;                     // room index, 3 to 8
    std::string name;                  // room name
    std::string controller;            // song controller object
    bool controller_early = false;     // right after the band lines (song 1, rm_song_base)
    int fade_in_y = 0;                 // the fade-in overlay stands at (-48, fade_in_y)
    std::vector<int> end_lines;        // y of the end lines, nearest first
    bool candy_cane = false;           // song 1's stray menu decoration
    bool lane_picture_at_top = false;  // song 1's extra lane picture at y -224
    bool far_column_lines = true;      // the 66 doubled and tripled far lines
    int left_lines = 0;                // reference lines left of the room
    bool button_among_notes = false;   // song 1: the button and autoplay line sit among the notes
    std::vector<Note> notes;           // the chart in time order
};

// The six rooms 3 to 8, charts made by make_chart; empty with `error` set
// when a chart cannot be made.
std::vector<SongRoomDef> song_room_defs(std::string& error);

// The room's instance list, in list order.
std::vector<Placed> song_room_instances(const SongRoomDef& def);

// The room file: settings, background slot 0 and the instances, numbered
// from 100000 + 10000 * room index.
std::string song_room_text(const SongRoomDef& def);

}  // namespace qs::content
