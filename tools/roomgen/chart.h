// Charts: the notes of a song room, made from a per-song definition.
//
// A definition fixes the notes that give a chart its character (the opening
// rows, the chords, the near-chords, the closest pairs, the last note) and
// the number of notes each lane holds. The rest are free notes that the
// generator places on the song's sixteenth-note grid, weighted towards
// downbeats and phrase starts, and gives lanes that move stepwise across the
// keys. A seeded generator makes the same chart every run; definitions whose
// facts a generated chart would break are rejected by check_chart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qs::content {

// Lane x positions of lanes 1 to 4.
inline constexpr std::array<int, 4> lane_x{64, 160, 256, 352};

// One note: its lane (1 to 4) and its placed y (negative, even).
struct Note {
    int lane = 1;
    int y = 0;
    bool operator==(const Note&) const = default;
};

// Everything a chart must keep, and what the generator needs to fill it.
struct ChartSpec {
    std::string room;                  // room name
    double bpm = 120;                  // tempo of the grid the free notes sit on
    std::array<int, 4> lane_counts{};  // notes per lane
    std::vector<Note> fixed;           // notes placed exactly where given
    int same_lane_gap = 0;             // smallest distance of two notes of one lane
    int any_gap = 0;                   // smallest distance of two notes at different y
    int free_gap = 0;                  // smallest distance of a free note to any other
    int free_from = 0;                 // free notes lie strictly above (more negative than) this y
    std::uint32_t seed = 1;            // first seed the generator tries
};

// The five song charts, songs 1 to 5.
std::vector<ChartSpec> song_chart_specs();

// Generates the chart of a spec: the fixed notes plus the free ones, in time
// order (descending y, lanes ascending within a chord). Empty with `error`
// set when no seed in the search range yields a chart that keeps the facts.
std::vector<Note> make_chart(const ChartSpec& spec, std::string& error);

// Checks a chart against its spec: lane counts, first and last note, the
// chords (exactly the pairs among the fixed notes), the smallest gaps, that
// the fixed notes are present, x/y rules and all three remainders mod 6.
// Returns an empty string when the chart keeps every fact.
std::string check_chart(const ChartSpec& spec, const std::vector<Note>& notes);

}  // namespace qs::content
