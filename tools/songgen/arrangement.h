// A chart's song as a band plays it: the backing laid on the chart's bent
// beat grid (beat_map.h) in sections, and the lead's notes, one at the time
// of every chart note.
//
// Bars are counted from the bar of the chart's first note (bar 0). The bars
// before it are the intro; from bar 0 the phrases of eight bars run verse,
// chorus, verse, chorus, break, chorus and again; every phrase ends on a
// fill. At the room change the band strikes a last chord and lets it ring.
#pragma once

#include <vector>

#include "tools/audiokit/gm_synth.h"
#include "tools/songgen/backing.h"
#include "tools/songgen/song_chart.h"
#include "tools/songgen/style.h"

namespace qs::songs {

// A lead note: struck at `time` (seconds), released `hold` seconds later.
struct LeadNote {
    double time = 0;
    int key = 60;
    int velocity = 100;
    double hold = 0.3;
};

// Seconds the last chord rings after the room change.
inline constexpr double ring_out_seconds = 2.5;

struct Arrangement {
    std::vector<audiokit::MidiEvent> backing;
    std::vector<LeadNote> lead;  // in chart order
    double seconds = 0;          // length of the song: the room change and the tail
};

// Arranges the song of a chart in a style, ringing out `tail_seconds`
// after the room change.
Arrangement arrange_song(const SongChart& chart, const Style& style, double tail_seconds);

// The section of bar `bar` (counted from the first note's bar) and its
// place in the section.
Section section_of(long bar, int& bar_in_section);

}  // namespace qs::songs
