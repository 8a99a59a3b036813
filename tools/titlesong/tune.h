// The title song's tune: 40 bars of 4/4 at 120 beats per minute (80 s)
// that loop, in G major. Intro, verse, chorus, verse, chorus, outro; the
// outro's last bar leads back into the intro.
//
// The words are sung one to a beat. A few of them are mildly rude; the clean
// recording bleeps exactly those, and the spans they take are known from the
// tune alone (each word's beat and length), so a test can check that the two
// recordings differ nowhere else.
#pragma once

#include <string>
#include <vector>

#include "tools/songgen/backing.h"
#include "tools/songgen/style.h"

namespace qs::title {

inline constexpr double bpm = 120;
inline constexpr double beat_seconds = 60.0 / bpm;
inline constexpr int bar_count = 40;
inline constexpr double loop_seconds = bar_count * 4 * beat_seconds;

// One sung word: its text for the voice, its note, the beat it starts on
// (from the loop's start) and the beats it may last.
struct Word {
    std::string text;
    int key = 43;  // MIDI note
    double beat = 0;
    double beats = 1;
    bool rude = false;
};

// A stretch of the loop in seconds.
struct Span {
    double start = 0;
    double end = 0;
};

// The band's sound: key, instruments and grooves.
songs::Style title_style();

// How the band plays bar `bar` (0 to bar_count - 1).
songs::BarPlan bar_plan(int bar);

// The riff of the intro and outro: (beat, key, beats) in loop order.
struct RiffNote {
    double beat;
    int key;
    double beats;
};
std::vector<RiffNote> riff();

// Every sung word, in order.
std::vector<Word> lyrics();

// Where the rude words lie, in seconds from the loop's start.
std::vector<Span> rude_spans();

}  // namespace qs::title
