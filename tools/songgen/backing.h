// The backing band: drums from a General MIDI kit, bass, comping chords and
// a held pad, written bar by bar as MIDI events on a beat-to-time map.
//
// A bar's section decides how full it is: the intro holds chords over a
// light pulse, verses play the style's verse groove, choruses the fuller
// chorus groove with a ride or open cymbal and shaker, a break drops the
// kick and snare for four bars and builds back over the next four. A fill
// ends a phrase on the toms, and a crash marks the downbeat after it.
#pragma once

#include <functional>
#include <vector>

#include "tools/audiokit/gm_synth.h"
#include "tools/songgen/style.h"

namespace qs::songs {

enum class Section { Intro, Verse, Chorus, Break };

// One bar as the band plays it.
struct BarPlan {
    double first_beat = 0;  // beat position of the downbeat (quarter notes)
    Section section = Section::Verse;
    int bar_in_section = 0;  // 0 for the section's first bar
    Chord chord;
    bool new_chord = true;      // the pad starts the chord here
    double chord_end_beat = 4;  // where the chord is left
    bool fill = false;          // the drums end the bar with a fill
    bool crash = false;         // a crash on the downbeat
};

// MIDI channels of the band (the lead renders apart, note by note).
inline constexpr int bass_channel = 1;
inline constexpr int comp_channel = 2;
inline constexpr int pad_channel = 3;

class BackingWriter {
public:
    // `time_at` maps a beat position to seconds.
    BackingWriter(const Style& style, std::function<double(double)> time_at);
    // Writes one bar.
    void bar(const BarPlan& plan);
    // The closing chord, struck at `beat` and rung for `seconds`: what the
    // bars would still play from `beat` on is left out.
    void ending(double beat, Chord chord, double seconds);
    // The events written so far, the band's set-up first.
    const std::vector<audiokit::MidiEvent>& events() const { return m_events; }

private:
    long frame(double beat) const;
    void note(int channel, int key, int velocity, double on_beat, double off_beat);
    void drum(int key, int velocity, double beat);
    int vary(int velocity, int spread);
    std::vector<int> voicing(Chord chord, int low) const;

    const Style& m_style;
    std::function<double(double)> m_time_at;
    std::vector<audiokit::MidiEvent> m_events;
    std::uint32_t m_random;
};

// Whether a pattern strikes on a step (0 = downbeat), and its next strike
// after `step` (16 when none is left in the bar).
bool has_step(BarPattern pattern, int step);
int next_step(BarPattern pattern, int step);

}  // namespace qs::songs
