// What the song synthesizer needs of a song room: its note times and the
// moment the room changes to the song menu, read from the room file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qs::songs {

// A chart note as heard: its lane (1 to 4) and its time in seconds after room start.
struct ChartHit {
    int lane = 1;
    double time = 0;
};

// One song room's timing.
struct SongChart {
    std::vector<ChartHit> hits;  // in time order
    double room_change = 0;      // seconds after room start at which the room changes to the menu
};

// Reads the notes and end lines of a room file. False with `error` set when
// the file cannot be read or holds no note or no end line.
bool read_song_chart(const std::filesystem::path& room_file, SongChart& chart, std::string& error);

// Seconds until the room changes when its nearest end line is placed at y:
// the first step whose end-line rows y..y+9 hold row 544, plus 41 steps of fade.
double room_change_seconds(int end_line_y);

}  // namespace qs::songs
