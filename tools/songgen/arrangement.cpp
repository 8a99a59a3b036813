// Arranging a chart's song (see arrangement.h).
#include "tools/songgen/arrangement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/songgen/beat_map.h"

namespace qs::songs {

// Bars before the first note keep their negative number as their place, which BackingWriter::bar
// uses to thin out a long intro. From bar 0 the plan repeats after 48 bars: bar 37 gives 37 / 8 =
// 4, the break, at place 5, and bar 50 wraps round to the first verse at place 2.
Section section_of(long bar, int& bar_in_section) {
    if (bar < 0) {
        bar_in_section = static_cast<int>(bar);
        return Section::Intro;
    }
    static constexpr std::array<Section, 6> plan{Section::Verse,
                                                 Section::Chorus,
                                                 Section::Verse,
                                                 Section::Chorus,
                                                 Section::Break,
                                                 Section::Chorus};
    bar_in_section = static_cast<int>(bar % 8);
    return plan[static_cast<std::size_t>((bar / 8) % static_cast<long>(plan.size()))];
}

Arrangement arrange_song(const SongChart& chart, const Style& style, double tail_seconds) {
    std::vector<double> times;
    for (const ChartHit& h : chart.hits)
        times.push_back(h.time);
    const BeatMap map(times, style.bpm);
    const double first_bar_beat = map.first_note_beat();
    const double end_beat = map.beat_at(chart.room_change);

    auto bar_of = [&](double beat) {
        // Floor, not truncation, puts a beat just before the first note in bar -1 instead of bar
        // 0. The small addition keeps a bar line that rounds a hair low in the bar it opens.
        return static_cast<long>(std::floor((beat - first_bar_beat) / 4 + 1e-9));
    };
    auto chord_at = [&](double beat) {
        const long chord = static_cast<long>(
            std::floor((beat - first_bar_beat) / 4 / style.bars_per_chord + 1e-9));
        const long n = static_cast<long>(style.progression.size());
        // Chord numbers are negative in the intro, so the remainder is wrapped: with four chords,
        // -1 picks index 3. The progression must not be empty.
        return style.progression[static_cast<std::size_t>(((chord % n) + n) % n)];
    };

    BackingWriter band(style, [&map](double beat) { return map.time_at(beat); });
    // Whole bars from the first that has begun by time 0 to the last that
    // begins before the room change.
    const long first_bar = bar_of(map.beat_at(0.0));
    // The small step back stops a room change exactly on a bar line from opening one more bar.
    const long last_bar = bar_of(end_beat - 1e-6);
    for (long bar = first_bar; bar <= last_bar; ++bar) {
        BarPlan plan;
        plan.first_beat = first_bar_beat + 4.0 * bar;
        plan.section = section_of(bar, plan.bar_in_section);
        plan.chord = chord_at(plan.first_beat);
        const long chord_bar =
            ((bar % style.bars_per_chord) + style.bars_per_chord) % style.bars_per_chord;
        // The song can start in the middle of a chord, so the first bar also starts the pad, which
        // would otherwise wait for the next change.
        plan.new_chord = chord_bar == 0 || bar == first_bar;
        plan.chord_end_beat =
            std::min(plan.first_beat + 4.0 * (style.bars_per_chord - chord_bar), end_beat);
        plan.fill = bar == -1 || (bar >= 0 && bar % 8 == 7);
        plan.crash = bar >= 0 && bar % 8 == 0 && plan.section != Section::Break;
        band.bar(plan);
    }
    // This has to follow the last bar, since it trims what the bars wrote past the room change.
    band.ending(end_beat, chord_at(end_beat), tail_seconds);

    Arrangement arrangement;
    arrangement.backing = band.events();
    arrangement.seconds = chart.room_change + tail_seconds;
    // The lead: one strike at every chart note, its pitch the lane's tone of
    // the chord there (lane 1 the root up to lane 4 the octave), held until
    // the next note.
    for (std::size_t i = 0; i < chart.hits.size(); ++i) {
        const ChartHit& h = chart.hits[i];
        const Chord c = chord_at(map.beat_at(h.time) + 1e-6);
        static constexpr std::array<int, 4> tone_major{0, 4, 7, 12};
        static constexpr std::array<int, 4> tone_minor{0, 3, 7, 12};
        const int tone = (c.minor ? tone_minor : tone_major)[static_cast<std::size_t>(h.lane - 1)];
        double next = chart.room_change;
        // Hits within 20 ms of this one count as struck together and are skipped, so the notes of
        // a double are held to the same following hit. The search relies on hits in time order.
        for (std::size_t j = i + 1; j < chart.hits.size(); ++j)
            if (chart.hits[j].time > h.time + 0.02) {
                next = chart.hits[j].time;
                break;
            }
        LeadNote note;
        note.time = h.time;
        note.key = style.key + 12 * style.lead_octave + ((c.root % 12) + 12) % 12 + tone;
        const int bar_in_section =
            static_cast<int>(((bar_of(map.beat_at(h.time) + 1e-6) % 8) + 8) % 8);
        note.velocity = bar_in_section == 0 ? 118 : 108;
        // Crowded notes still sound for 0.12 s, even past the next strike, and a long gap does not
        // stretch a note beyond 0.8 s.
        note.hold = std::clamp(next - h.time, 0.12, 0.8);
        arrangement.lead.push_back(note);
    }
    return arrangement;
}

}  // namespace qs::songs
