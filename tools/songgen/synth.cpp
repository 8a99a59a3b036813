// The song synthesizer (see synth.h).
#include "tools/songgen/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/roomgen/song_tempo.h"
#include "tools/songgen/beat_map.h"

namespace qs::songs {
namespace {

constexpr double pi = 3.14159265358979323846;

// A sine table; phases are in cycles.
class SineTable {
public:
    SineTable() {
        // The extra entry at the end closes the cycle, so interpolation can read i + 1 from the
        // last slot without wrapping.
        for (std::size_t i = 0; i <= size; ++i) m_table[i] = std::sin(2 * pi * static_cast<double>(i) / size);
    }
    double operator()(double cycles) const {
        // Taking the floor keeps only the fraction, also for negative phases: 2.25 cycles becomes
        // 0.25 * 4096 = entry 1024, the crest.
        const double p = (cycles - std::floor(cycles)) * size;
        const std::size_t i = static_cast<std::size_t>(p);
        const double f = p - static_cast<double>(i);
        return m_table[i] + f * (m_table[i + 1] - m_table[i]);
    }

private:
    static constexpr std::size_t size = 4096;
    std::array<double, size + 1> m_table{};
};

// xorshift noise in [-1, 1]: tiny and the same on every platform.
class Noise {
public:
    // Xorshift never leaves a zero state, so a zero seed is replaced by 1.
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    double operator()() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Scales the 32-bit state to 0..2 and centres it. Each draw moves the state on, so
        // reordering calls changes the sound.
        return m_state / 2147483647.5 - 1.0;
    }
    // A uniform number in [0, 1).
    double unit() { return (operator()() + 1.0) / 2.0001; }

private:
    std::uint32_t m_state;
};

// Note 69 gives 440 Hz, and 12 more doubles it: note 81 gives 880 Hz.
double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// The mixing buffer and the voices that write into it.
class Mixer {
public:
    Mixer(std::size_t frames, std::uint32_t seed) : m_mix(frames * 2, 0.0), m_noise(seed) {}

    // Adds `voice(t)` from time `start` for `length` seconds, panned -1 (left) to 1 (right).
    template <class Voice>
    void add(double start, double length, double pan, Voice voice) {
        const long first = std::lround(start * sample_rate);
        const long count = std::lround(length * sample_rate);
        // Equal-power panning: the squares of the two gains sum to 1, so the centre gives about
        // 0.707 each.
        const double left = std::sqrt((1 - pan) / 2), right = std::sqrt((1 + pan) / 2);
        const long frames = static_cast<long>(m_mix.size() / 2);
        // A voice starting before the buffer is entered partway: with first = -100, n starts at
        // 100 and writes frame 0. Voices running past the end are cut.
        for (long n = std::max(0L, -first); n < count && first + n < frames; ++n) {
            const double v = voice(static_cast<double>(n) / sample_rate);
            const std::size_t i = static_cast<std::size_t>(first + n) * 2;
            m_mix[i] += v * left;
            m_mix[i + 1] += v * right;
        }
    }

    void kick(double t0, double level) {
        add(t0, 0.4, 0.0, [&](double t) {
            // This is the integral of a pitch falling from 148 Hz to 48 Hz; multiplying a changing
            // frequency by t would give the wrong sweep.
            const double phase = 48 * t + 100 * (1 - std::exp(-t * 28)) / 28;
            return level * m_sine(phase) * std::exp(-t * 7) * std::min(1.0, t * 2000);
        });
    }
    void snare(double t0, double level) {
        add(t0, 0.25, -0.1, [&](double t) {
            // The 190 Hz body dies away faster than the noise, leaving a noisy tail.
            return level * (0.55 * m_noise() * std::exp(-t * 20) + 0.45 * m_sine(190 * t) * std::exp(-t * 28));
        });
    }
    void hat(double t0, double level, double decay) {
        // Lives outside the voice so it carries over between samples; this relies on add() calling
        // the voice in frame order and finishing before it returns.
        double previous = 0;
        add(t0, 0.12, 0.35, [&](double t) {
            const double x = m_noise();
            const double v = x - previous;  // first difference: only the highs are left
            previous = x;
            return level * 0.5 * v * std::exp(-t * decay);
        });
    }
    void crash(double t0, double level) {
        double previous = 0;
        add(t0, 2.5, 0.0, [&](double t) {
            const double x = m_noise();
            // Subtracting only 0.6 of the last value keeps more low end than the hat does.
            const double v = x - 0.6 * previous;
            previous = x;
            return level * v * std::exp(-t * 1.8);
        });
    }
    void bass(double t0, double length, double note, double level) {
        const double f = midi_hz(note);
        add(t0, length, 0.0, [&](double t) {
            // A 5 ms attack and a release over the last 1/150 s bring both ends to zero, which
            // avoids clicks.
            const double env = std::min(1.0, t * 200) * std::exp(-t * 3.5) * std::min(1.0, (length - t) * 150);
            return level * env * (m_sine(f * t) + 0.45 * m_sine(2 * f * t) + 0.2 * m_sine(3 * f * t));
        });
    }
    void pad(double t0, double length, double note, double level) {
        const double f = midi_hz(note);
        // Two slightly detuned copies, one each side, for width.
        for (int side = -1; side <= 1; side += 2) {
            // At 200 Hz the sides run at 199.4 and 200.6 Hz, a slow beat of 1.2 Hz.
            const double fs = f * (1 + 0.003 * side);
            // The extra half second is the release, so a chord overlaps the next one's fade-in.
            add(t0, length + 0.5, 0.7 * side, [&](double t) {
                const double env = std::min(1.0, t / 0.25) * std::clamp((length + 0.5 - t) / 0.5, 0.0, 1.0);
                return level * env * (m_sine(fs * t) + 0.25 * m_sine(2 * fs * t));
            });
        }
    }
    // The lead strike on a chart note: an immediate attack with a click, so
    // the note's moment is unmistakable, then a ringing tone.
    void lead(double t0, double note, double brightness, double decay, double level) {
        const double f = midi_hz(note);
        add(t0, 1.4, 0.0, [&](double t) {
            const double env = std::min(1.0, t * 4000) * std::exp(-t * decay) * std::min(1.0, (1.4 - t) * 20);
            const double tone = m_sine(f * t) + brightness * (0.5 * m_sine(2 * f * t) + 0.3 * m_sine(3 * f * t) * std::exp(-t * 10));
            // Kept outside the envelope, so the click is at full strength from the first sample.
            const double click = 0.6 * m_noise() * std::exp(-t * 250);
            return level * (env * tone + click);
        });
    }

    std::vector<double>& samples() { return m_mix; }

private:
    std::vector<double> m_mix;
    SineTable m_sine;
    Noise m_noise;
};

// Step 0 reads bit 15, so 0x8828 sounds on steps 0, 4, 10 and 12. Steps must lie in 0 to 15.
bool bit(std::uint16_t pattern, int step) { return (pattern >> (15 - step)) & 1; }

}  // namespace

// Lays the groove, lead and ending into one buffer, then normalises it. The hits must be in time
// order, as the beat map requires.
Render render_song(const SongChart& chart, const Style& style, double tail_seconds) {
    std::vector<double> times;
    for (const ChartHit& h : chart.hits) times.push_back(h.time);
    const BeatMap map(times, style.bpm);
    const double end = chart.room_change;
    const std::size_t frames = static_cast<std::size_t>(std::ceil((end + tail_seconds) * sample_rate));
    Mixer mix(frames, style.seed);
    // A separate generator, so the bass choices do not depend on how many noise samples the drums
    // draw.
    Noise choice(style.seed * 7919u + 1);

    auto chord_at = [&](double beat) {
        const long bar = static_cast<long>(std::floor(beat / 4));
        const long n = static_cast<long>(style.progression.size());
        // The second modulo handles bars before beat 0: with four chords, index -1 becomes 3. The
        // progression must not be empty.
        const long index = ((bar / style.bars_per_chord) % n + n) % n;
        return style.progression[static_cast<std::size_t>(index)];
    };
    const double first_bar = map.first_note_beat();
    const double start_beat = std::ceil(map.beat_at(0.0));
    const double end_beat = map.beat_at(end);
    // Swing is a share of a sixteenth: 0.33 delays a step by 0.0825 beats.
    const double sixteenth_shift = style.swing / 4;

    // The groove, sixteenth by sixteenth.
    for (double b = start_beat; b < end_beat; b += 0.25) {
        // Beat 9.75 lies 1.75 beats into its bar, which is step 7; beat -1 is step 12.
        const int step = static_cast<int>(std::lround((b - std::floor(b / 4) * 4) * 4)) % 16;
        const double t = map.time_at(b + (step % 2 ? sixteenth_shift : 0));
        const long bar = static_cast<long>(std::floor((b - first_bar) / 4));  // bar 0 holds the first note
        const int bar_in_phrase = static_cast<int>(((bar % 8) + 8) % 8);
        const bool intro = bar < -2;
        // Bars 24 to 27 of every 32 from the first note drop kick and snare and soften the bass.
        const bool breakdown = bar >= 0 && (bar / 8) % 4 == 3 && bar_in_phrase < 4;
        // The fill takes the last beat of the bar before the first note and of each eighth bar.
        const bool fill = (bar == -1 || bar_in_phrase == 7) && step >= 12;
        if (!intro && !breakdown && bit(style.kick, step)) mix.kick(t, 0.9);
        if (!intro && !breakdown && bit(style.snare, step) && !fill) mix.snare(t, 0.45);
        // The lead-in bar strikes all four sixteenths, rising from 0.25 to 0.40; other fills
        // strike steps 12 and 14.
        if (fill && step % (bar == -1 ? 1 : 2) == 0) mix.snare(t, 0.25 + 0.05 * (step - 12));
        // Steps 6 and 14 decay more slowly, so they ring longer than the rest.
        if (bit(style.hat, step)) mix.hat(t, step % 4 == 0 ? 0.22 : 0.14, step % 8 == 6 ? 25 : 60);
        if (!intro && bit(style.bass, step)) {
            // The bass note lasts until the next onset.
            int next = 1;
            while (next < 16 && !bit(style.bass, (step + next) % 16)) ++next;
            // The search wraps into the next bar: for 0x8A28, step 12 looks four steps on to step
            // 0. A lone onset gets the whole bar.
            const double length = map.time_at(b + next * 0.25) - t;
            const Chord c = chord_at(b);
            // The draw comes before the step test, so downbeats also advance the generator.
            const bool fifth = choice.unit() < style.bass_fifths && step != 0;
            mix.bass(t, std::min(length, 0.6), style.key + c.root + (fifth ? 7 : 0), breakdown ? 0.2 : 0.32);
        }
        const double chord_bars = 4.0 * style.bars_per_chord;
        const bool chord_start = step == 0 && static_cast<long>(std::floor(b / 4)) % style.bars_per_chord == 0;
        if (chord_start || b == start_beat) {
            // A new chord (or the song's start): hold its triad to the chord's end.
            const Chord c = chord_at(b);
            // With two bars per chord, beat 10 ends at beat 16. A start midway through a chord
            // gets just the remainder, and the small nudge guards the boundary against rounding.
            const double length = map.time_at(std::floor(b / chord_bars + 1e-9) * chord_bars + chord_bars) - t;
            const int root = style.key + 12 + c.root;
            for (int tone : {0, c.minor ? 3 : 4, 7}) mix.pad(t, length, root + tone, style.pad_level);
        }
        if (step == 0 && bar == 0) mix.crash(t, 0.18);
    }

    // The lead: one strike exactly at every chart note, its pitch the
    // lane's tone of the chord there (lane 1 the root up to lane 4 the octave).
    Render render;
    for (const ChartHit& h : chart.hits) {
        // The nudge gives a note on a bar line the new chord even if its beat rounds slightly low.
        const Chord c = chord_at(map.beat_at(h.time) + 1e-6);
        static constexpr std::array<int, 4> tone_major{0, 4, 7, 12};
        static constexpr std::array<int, 4> tone_minor{0, 3, 7, 12};
        // Lanes must be 1 to 4. In key 38, lane 2 over a minor chord on the root is 38 + 24 + 3 =
        // note 65.
        const int tone = (c.minor ? tone_minor : tone_major)[static_cast<std::size_t>(h.lane - 1)];
        // Uses the chart's own time, not the grid's, so grace notes are exact too.
        mix.lead(h.time, style.key + 24 + c.root + tone, style.lead_brightness, style.lead_decay, 0.55);
        render.lead_onsets.push_back(h.time);
    }

    // The ending: a last chord and a crash as the room changes, ringing out.
    const Chord last = chord_at(end_beat);
    mix.crash(end, 0.25);
    mix.kick(end, 0.8);
    mix.bass(end, tail_seconds, style.key + last.root, 0.3);
    // The pad adds its own 0.5 s release, so it ends 0.1 s before the buffer does.
    for (int tone : {0, last.minor ? 3 : 4, 7}) mix.pad(end, tail_seconds - 0.6, style.key + 12 + last.root + tone, style.pad_level);

    // Normalise to a fixed peak, then fade the very end.
    std::vector<double>& s = mix.samples();
    // The tiny floor prevents division by zero when the mix is silent.
    double peak = 1e-9;
    for (double v : s) peak = std::max(peak, std::abs(v));
    const double gain = 0.89 / peak;
    render.samples.resize(s.size());
    // Doubled because the loop below counts interleaved samples, not frames.
    const std::size_t fade = static_cast<std::size_t>(0.3 * sample_rate) * 2;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double g = gain;
        // Adding on the left avoids an unsigned subtraction that would wrap for a buffer shorter
        // than the fade.
        if (i + fade > s.size()) g *= static_cast<double>(s.size() - i) / static_cast<double>(fade);
        render.samples[i] = static_cast<float>(s[i] * g);
    }
    return render;
}

std::vector<Style> song_styles() {
    // Fields not set below keep the defaults of Style.
    std::vector<Style> styles(5);
    // Song 1, Velloran - Glimmerholt: D minor, a steady four with bells.
    styles[0].key = 38;
    styles[0].progression = {{0, true}, {8, false}, {3, false}, {10, false}};
    styles[0].kick = 0x8828;
    styles[0].snare = 0x0808;
    styles[0].hat = 0xAAAA;
    styles[0].bass = 0x8A28;
    styles[0].bass_fifths = 0.3;
    styles[0].lead_brightness = 0.3;
    styles[0].lead_decay = 2.5;
    styles[0].pad_level = 0.07;
    // Song 2, Brindlemay - Sprocketsong: G major, busy machine sixteenths.
    styles[1].key = 43;
    styles[1].progression = {{0, false}, {7, false}, {9, true}, {5, false}};
    styles[1].kick = 0x8A88;
    // Steps 4 and 12 are the backbeat; the last bit adds a pickup on step 15.
    styles[1].snare = 0x0809;
    styles[1].hat = 0xFFFF;
    styles[1].bass = 0xAAAA;
    styles[1].bass_fifths = 0.25;
    styles[1].lead_brightness = 0.9;
    styles[1].lead_decay = 4.0;
    styles[1].pad_level = 0.05;
    // Song 3, Ostrevane - Pomarind: A minor, driving, marimba-like lead.
    styles[2].key = 45;
    styles[2].progression = {{0, true}, {8, false}, {3, false}, {10, false}};
    styles[2].bars_per_chord = 2;
    styles[2].kick = 0x8888;
    styles[2].snare = 0x0808;
    styles[2].hat = 0x2222;
    // Onsets on steps 0, 3, 6, 8, 11 and 14 group each half bar as 3 + 3 + 2.
    styles[2].bass = 0x9292;
    styles[2].bass_fifths = 0.2;
    styles[2].lead_brightness = 0.5;
    styles[2].lead_decay = 5.0;
    styles[2].pad_level = 0.06;
    // Song 4, Brackenfold - Wobbleferry: C major, a slow swaying half-time.
    styles[3].key = 36;
    styles[3].progression = {{0, false}, {9, true}, {5, false}, {7, false}};
    styles[3].kick = 0x8020;
    // Kick on steps 0 and 10 with a single snare on step 8 makes the half-time feel.
    styles[3].snare = 0x0080;
    styles[3].hat = 0xAAAA;
    styles[3].bass = 0x8822;
    styles[3].bass_fifths = 0.4;
    styles[3].lead_brightness = 0.6;
    styles[3].lead_decay = 2.0;
    styles[3].pad_level = 0.08;
    styles[3].swing = 0.33;
    // Song 5, KRV - Tindlemoor: D major, a folk stomp.
    styles[4].key = 38;
    styles[4].progression = {{0, false}, {5, false}, {7, false}, {0, false}};
    styles[4].kick = 0x8080;
    styles[4].snare = 0x0808;
    styles[4].hat = 0x2222;
    styles[4].bass = 0x8888;
    styles[4].bass_fifths = 0.5;
    styles[4].lead_brightness = 0.8;
    styles[4].lead_decay = 3.0;
    styles[4].pad_level = 0.08;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        // Tempos are matched by position, so the styles must keep the table's order.
        styles[i].bpm = content::song_tempos[i].bpm;
        styles[i].seed = 0x5EED0000u + static_cast<std::uint32_t>(i);
    }
    return styles;
}

}  // namespace qs::songs
