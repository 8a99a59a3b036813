// How each song sounds: its key, chords, grooves and General MIDI
// instruments. The arrangement (arrangement.h) turns a style and a chart into
// the parts of a band.
#pragma once

#include <cstdint>
#include <vector>

namespace qs::songs {

// One chord of a progression: root as semitones above the key, minor or major.
struct Chord {
    int root = 0;
    bool minor = false;
};

// Sixteen sixteenths of one bar; bit 15 is the downbeat.
using BarPattern = std::uint16_t;

// What the drums, bass and chords play in one kind of section.
struct Groove {
    BarPattern kick = 0x8888;
    BarPattern snare = 0x0808;
    BarPattern hat = 0xAAAA;     // closed hi-hat (or the cymbal of `ride`)
    BarPattern shaker = 0x0000;  // tambourine or shaker
    BarPattern bass = 0x8888;    // bass note onsets
    BarPattern comp = 0x8888;    // chord strikes of the comping instrument
    bool ride = false;           // the ride cymbal instead of the closed hi-hat
};

// General MIDI programs (0-based) of a song's band.
struct Band {
    int lead = 11;  // strikes the chart's notes
    int comp = 4;   // plays the chords in rhythm
    int pad = 48;   // holds the chords
    int bass = 33;
    int kit = 0;  // drum kit: the preset of bank 128
};

struct Style {
    double bpm = 120;
    int key = 50;                    // MIDI note of the key's root in the bass octave
    std::vector<Chord> progression;  // one chord per `bars_per_chord` bars
    int bars_per_chord = 1;
    Groove verse;
    Groove chorus;
    Band band;
    int lead_octave = 2;       // octaves of the lead above the bass
    double bass_fifths = 0.0;  // share of off-downbeat bass notes on the fifth
    std::uint32_t seed = 1;    // for the small variations of loudness
};

// The styles of songs 1 to 5.
std::vector<Style> song_styles();

}  // namespace qs::songs
