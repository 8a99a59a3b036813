// The tempo each song's chart is written to. The chart generator puts its
// free notes on a sixteenth-note grid of this tempo, counted from the chart's
// first note (a downbeat); the song synthesizer reads the charts back and
// builds its beat grid from the same tempo, bending it slightly where a note
// sits off the grid, so that every note falls on a beat of the music.
#pragma once

#include <array>
#include <string_view>

namespace qs::content {

// One song: its room, its music sound and the tempo its chart is written to.
struct SongTempo {
    std::string_view room;   // room name, e.g. "rm_song_Velloran_Glimmerholt"
    std::string_view sound;  // music sound name, the song file is "<sound>.ogg"
    double bpm;              // quarter notes per minute
};

// Songs 1 to 5 in room order (rooms 4 to 8).
inline constexpr std::array<SongTempo, 5> song_tempos{{
    {"rm_song_Velloran_Glimmerholt", "songs_Velloran_Glimmerholt", 100.0},
    {"rm_song_Brindlemay_sprocketsong", "songs_Brindlemay_sprocketsong", 118.0},
    {"rm_song_Ostrevane_Pomarind", "songs_Ostrevane_Pomarind", 108.0},
    {"rm_song_Brackenfold_Wobbleferry", "songs_Brackenfold_Wobbleferry", 80.0},
    {"rm_song_KRV_Tindlemoor", "songs_KRV_Tindlemoor", 88.0},
}};

// Pixels a note falls per second: 6 per step at 30 steps per second.
inline constexpr double fall_pixels_per_second = 180.0;
// The judging line's row; a note placed at y reaches it (544 - y) / 180 s in.
inline constexpr int judging_row = 544;

// Pixels of one sixteenth note at the given tempo.
constexpr double sixteenth_pixels(double bpm) { return fall_pixels_per_second * 60.0 / bpm / 4.0; }

}  // namespace qs::content
