// The backing band's parts (see backing.h).
#include "tools/songgen/backing.h"

#include <algorithm>
#include <cmath>

namespace qs::songs {
namespace {

// General MIDI drum keys.
constexpr int kick = 36, snare = 38, closed_hat = 42, pedal_hat = 44, crash = 49, ride = 51,
              tambourine = 54;
// One tom for each of the last four steps of a bar, indexed by step - 12.
constexpr int toms[] = {50, 48, 47, 45};

using audiokit::control;
using audiokit::drum_channel;
using audiokit::MidiEvent;

}  // namespace

// Step 0 is the highest of the 16 bits, so a pattern reads left to right: 0x8888 strikes steps 0,
// 4, 8 and 12. The step must lie in 0 to 15.
bool has_step(BarPattern pattern, int step) { return (pattern >> (15 - step)) & 1; }

// The search does not wrap into the next bar; the 16 lets callers measure a last note's length up
// to the bar line.
int next_step(BarPattern pattern, int step) {
    for (int s = step + 1; s < 16; ++s)
        if (has_step(pattern, s))
            return s;
    return 16;
}

// The style is kept by reference and must outlive the writer. A zero seed is replaced by 1 because
// xorshift would stay at zero for good.
BackingWriter::BackingWriter(const Style& style, std::function<double(double)> time_at)
    : m_style(style), m_time_at(std::move(time_at)), m_random(style.seed ? style.seed : 1) {
    using audiokit::program;
    // Programs, levels, places in the stereo field and reverb sends.
    struct Setup {
        int channel, program_number, volume, pan, reverb;
    };
    // Bass and drums sit in the centre (64), with the comping chords to the left and the pad to
    // the right.
    const Setup setups[] = {{bass_channel, style.band.bass, 108, 64, 10},
                            {comp_channel, style.band.comp, 84, 44, 45},
                            {pad_channel, style.band.pad, 68, 84, 70},
                            {drum_channel, style.band.kit, 112, 64, 30}};
    for (const Setup& s : setups) {
        m_events.push_back(program(0, s.channel, s.program_number));
        m_events.push_back(control(0, s.channel, 7, s.volume));
        m_events.push_back(control(0, s.channel, 10, s.pan));
        m_events.push_back(control(0, s.channel, 91, s.reverb));
    }
}

// Beats go through the bent map before they become frames, so the parts written here follow the
// chart's timing.
long BackingWriter::frame(double beat) const { return audiokit::frame_at(m_time_at(beat)); }

// Each call advances the shared generator, so adding, dropping or reordering calls changes the
// variations that follow. A spread of 6 takes the remainder by 13 and gives offsets from -6 to 6.
// The floor of 1 matters because MIDI reads a note-on of velocity 0 as a note-off.
int BackingWriter::vary(int velocity, int spread) {
    // xorshift: tiny and the same everywhere.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    const int offset =
        static_cast<int>(m_random % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
    return std::clamp(velocity + offset, 1, 127);
}

void BackingWriter::note(int channel, int key, int velocity, double on_beat, double off_beat) {
    // A bar that began before the song did plays only its part after time
    // 0: drums struck before it are dropped, held notes start at 0.
    long on = frame(on_beat);
    // Even a note whose ends round to the same frame lasts one frame, so its release comes after
    // its strike.
    const long off = std::max(on + 1, frame(off_beat));
    if (on < 0 && (channel == drum_channel || off <= 0))
        return;
    on = std::max(0L, on);
    m_events.push_back(audiokit::note_on(on, channel, key, velocity));
    m_events.push_back(audiokit::note_off(off, channel, key));
}

void BackingWriter::drum(int key, int velocity, double beat) {
    // Drum notes ring out by themselves; the note-off only ends the key.
    note(drum_channel, key, vary(velocity, 6), beat, beat + 0.25);
}

// Each tone moves by octaves until it lies in the window, which may invert the chord but keeps
// successive chords close together. With key 40, root 0, major and low 55, the tones 40, 44 and 47
// become 64, 56 and 59, sorted to 56, 59, 64.
std::vector<int> BackingWriter::voicing(Chord chord, int low) const {
    // A close triad whose tones all lie in the octave from `low`.
    std::vector<int> keys;
    for (int tone : {0, chord.minor ? 3 : 4, 7}) {
        int key = m_style.key + chord.root + tone;
        while (key < low)
            key += 12;
        while (key >= low + 12)
            key -= 12;
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void BackingWriter::bar(const BarPlan& plan) {
    const Groove& groove = plan.section == Section::Chorus ? m_style.chorus : m_style.verse;
    // Only the first half of a break is quiet; its bars 4 to 7 fall through to the verse groove
    // for drums and comping, while the bass stays on one long note.
    const bool quiet_break = plan.section == Section::Break && plan.bar_in_section < 4;
    const bool intro = plan.section == Section::Intro;
    const double b0 = plan.first_beat;
    auto beat_of = [&](int step) { return b0 + step / 4.0; };

    // Drums.
    if (plan.crash)
        drum(crash, 100, b0);
    for (int step = 0; step < 16; ++step) {
        const double b = beat_of(step);
        const bool in_fill = plan.fill && step >= 12;
        // Quarters are loudest, then eighths, then the sixteenths between: steps 4, 6 and 7 get
        // 92, 72 and 58.
        const int accent = step % 4 == 0 ? 92 : step % 2 == 0 ? 72 : 58;
        if (intro) {
            if (step % 4 == 0)
                drum(pedal_hat, accent - 20, b);
            if (step == 0 && plan.bar_in_section < 0)
                drum(kick, 80, b);
            if (in_fill)
                drum(toms[step - 12], 70 + 6 * (step - 12), b);
            continue;
        }
        if (quiet_break) {
            if (step % 4 == 0)
                drum(pedal_hat, accent - 25, b);
            if (in_fill)
                drum(snare, 50 + 12 * (step - 12), b);
            continue;
        }
        // The fill replaces the groove for the last quarter of the bar, so the pattern's own
        // strikes there are skipped.
        if (in_fill) {
            drum(toms[step - 12], 88 + 6 * (step - 12), b);
            if (step == 12)
                drum(kick, 100, b);
            continue;
        }
        if (has_step(groove.kick, step))
            drum(kick, step == 0 ? 112 : 100, b);
        if (has_step(groove.snare, step))
            drum(snare, 104, b);
        if (has_step(groove.hat, step))
            drum(groove.ride ? ride : closed_hat, accent, b);
        if (has_step(groove.shaker, step))
            drum(tambourine, accent - 10, b);
    }

    // Bass: the chord's root, now and then its fifth, each note held to the
    // next onset.
    const int root = m_style.key + ((plan.chord.root % 12) + 12) % 12;
    if (intro && plan.bar_in_section < -2) {
        // The first bars of a long intro have no bass yet.
    } else if (intro || plan.section == Section::Break) {
        // Stopping a little short of the next downbeat releases the key before the next bar can
        // strike it again.
        note(bass_channel, root, 96, b0, b0 + 3.9);
    } else {
        for (int step = 0; step < 16; ++step) {
            if (!has_step(groove.bass, step))
                continue;
            const int next = next_step(groove.bass, step);
            // The draw lies in 1 to 100, so a bass_fifths of 0.25 turns about a quarter of the
            // notes into fifths. The downbeat stays on the root and, being tested first, uses up
            // no draw.
            const bool fifth = step != 0 && vary(50, 50) < 100 * m_style.bass_fifths;
            // Steps are sixteenths, so dividing by 4 gives beats. An onset on step 12 with none
            // after it lasts 1 beat times 0.92; longer gaps are capped at 1.5 beats before
            // scaling.
            const double len = std::min((next - step) / 4.0, 1.5) * 0.92;
            note(bass_channel,
                 root + (fifth ? 7 : 0),
                 vary(step == 0 ? 108 : 96, 5),
                 beat_of(step),
                 beat_of(step) + len);
        }
    }

    // Comping chords.
    const std::vector<int> keys = voicing(plan.chord, m_style.key + 15);
    if (intro) {
        for (int key : keys)
            note(comp_channel, key, 72, b0, b0 + 1.8);
    } else if (!quiet_break) {
        for (int step = 0; step < 16; ++step) {
            if (!has_step(groove.comp, step))
                continue;
            const int next = next_step(groove.comp, step);
            const double len = std::min((next - step) / 4.0, 1.5) * 0.85;
            // Drawn once per chord, so its tones stay equally loud.
            const int velocity = vary(step == 0 ? 84 : 74, 4);
            for (int key : keys)
                note(comp_channel, key, velocity, beat_of(step), beat_of(step) + len);
        }
    }

    // The pad holds each chord.
    if (plan.new_chord) {
        // The level is set where the chord starts and holds for its whole length, even if the
        // section changes under it.
        const int velocity = plan.section == Section::Chorus ? 80 : intro ? 70 : 62;
        for (int key : voicing(plan.chord, m_style.key + 22))
            note(pad_channel, key, velocity, b0, plan.chord_end_beat - 0.05);
    }
}

// Call this after the last bar, as bars written later would not be trimmed. Strikes from the cut
// on are dropped, while releases from there on move to the cut, so notes still sounding do not
// ring into the last chord. Those releases also stand ahead of the new strikes in the list.
void BackingWriter::ending(double beat, Chord chord, double seconds) {
    const long cut = frame(beat);
    std::vector<audiokit::MidiEvent> kept;
    for (audiokit::MidiEvent& e : m_events) {
        if (e.frame < cut) {
            kept.push_back(e);
        } else if (e.kind == audiokit::MidiEvent::Kind::NoteOff) {
            // A held note ends where the last chord comes in.
            e.frame = cut;
            kept.push_back(e);
        }
    }
    m_events = std::move(kept);
    // The seconds become beats at the plain tempo, and the keys are released after 70 percent of
    // them, which leaves the rest for the sound to die away: 2.5 s at 120 bpm is 5 beats, held for
    // 3.5.
    const double end = beat + seconds / (60.0 / m_style.bpm) * 0.7;
    drum(crash, 110, beat);
    drum(kick, 115, beat);
    note(bass_channel, m_style.key + ((chord.root % 12) + 12) % 12, 108, beat, end);
    for (int key : voicing(chord, m_style.key + 15))
        note(comp_channel, key, 90, beat, end);
    for (int key : voicing(chord, m_style.key + 22))
        note(pad_channel, key, 80, beat, end);
}

}  // namespace qs::songs
