// The song synthesizer: drums, bass, chords and a lead that strikes every
// chart note, laid on the chart's bent beat grid (beat_map.h).
//
// A style gives each song its key, chord progression, grooves and sounds.
// Rendering is plain additive synthesis with table oscillators and a seeded
// noise source, so the same chart and style always give the same samples.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/songgen/song_chart.h"

namespace qs::songs {

inline constexpr int sample_rate = 44100;

// One chord of a progression: root as semitones above the key, minor or major.
struct Chord {
    int root = 0;
    bool minor = false;
};

// How a song sounds.
struct Style {
    double bpm = 120;
    int key = 50;                      // MIDI note of the key's root (bass octave)
    std::vector<Chord> progression;    // one chord per `bars_per_chord` bars
    int bars_per_chord = 1;
    std::uint16_t kick = 0x8888;       // 16 sixteenths per bar, bit 15 = the downbeat
    std::uint16_t snare = 0x0808;
    std::uint16_t hat = 0xAAAA;
    std::uint16_t bass = 0x8888;       // bass note onsets
    double bass_fifths = 0.0;          // share of bass notes on the fifth instead of the root
    double lead_brightness = 0.5;      // 0 soft sine bell, 1 bright pluck
    double lead_decay = 3.0;           // lead decay rate (1/s)
    double pad_level = 0.10;
    double swing = 0.0;                // delay of off-beat sixteenths, in sixteenths
    std::uint32_t seed = 1;
};

// A stereo render: interleaved left/right floats.
struct Render {
    std::vector<float> samples;
    std::vector<double> lead_onsets;  // the times at which the lead strikes
};

// Renders the song of a chart in a style: from time 0 to the room change,
// then a ring-out of `tail_seconds`.
Render render_song(const SongChart& chart, const Style& style, double tail_seconds);

// The styles of songs 1 to 5.
std::vector<Style> song_styles();

}  // namespace qs::songs
