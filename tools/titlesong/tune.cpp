// The title song's tune and words (see tune.h).
#include "tools/titlesong/tune.h"

#include <array>
#include <sstream>

namespace qs::title {
namespace {

// Sections by bar: 4 intro, 8 verse, 8 chorus, 8 verse, 8 chorus, 4 outro.
enum class Part { Intro, Verse, Chorus, Outro };

Part part_of(int bar) {
    if (bar < 4)
        return Part::Intro;
    if (bar < 12 || (bar >= 20 && bar < 28))
        return Part::Verse;
    if (bar < 36)
        return Part::Chorus;
    return Part::Outro;
}

// Chords as semitones above G with minor flags: G, Em, C, D.
constexpr songs::Chord G{0, false}, Em{9, true}, C{5, false}, D{7, false};

songs::Chord chord_of(int bar) {
    static constexpr std::array<songs::Chord, 4> intro{G, C, D, D};
    static constexpr std::array<songs::Chord, 4> verse{G, Em, C, D};
    static constexpr std::array<songs::Chord, 8> chorus{C, D, G, Em, C, D, G, G};
    switch (part_of(bar)) {
        case Part::Intro:
            return intro[static_cast<std::size_t>(bar % 4)];
        case Part::Verse:
            return verse[static_cast<std::size_t>(bar % 4)];
        case Part::Chorus:
            return chorus[static_cast<std::size_t>((bar - 12) % 8)];
        case Part::Outro:
            return intro[static_cast<std::size_t>(bar % 4)];
    }
    return G;
}

// A sung line: words one to a beat from the line's first beat; a '*' marks
// a rude word. The notes go with the words in order; the last word holds to
// the line's end (two bars).
struct Line {
    const char* words;
    std::array<int, 8> notes;
};

// MIDI notes of the voice's range: D2 38 ... E3 52.
constexpr std::array<Line, 4> verse_one{{
    {"four lanes fall and down they come", {47, 47, 45, 43, 45, 47, 50}},
    {"tap the keys and stomp the drum", {50, 48, 47, 45, 43, 45, 47}},
    {"miss a note oh *darn it all", {47, 47, 45, 43, 40, 43, 45}},
    {"shake your *butt and have a ball", {45, 47, 45, 43, 42, 43, 43}},
}};
constexpr std::array<Line, 4> verse_two{{
    {"keys go click and lights go bright", {47, 47, 45, 43, 45, 47, 50}},
    {"fingers flying left and right", {50, 48, 47, 45, 47}},
    {"lose the combo *crud who cares", {47, 47, 45, 43, 40, 45}},
    {"stomp it in your underwear", {45, 47, 45, 43, 43}},
}};
constexpr std::array<Line, 4> chorus{{
    {"quibble quibble stomp stomp stomp", {50, 50, 50, 48, 47}},
    {"what the *heck just stomp stomp stomp", {47, 48, 50, 52, 50, 48, 47}},
    {"tap it slap it feel the beat", {48, 48, 47, 47, 45, 43, 45}},
    {"*dang it move your dancing feet", {45, 47, 48, 47, 45, 43}},
}};

void add_lines(const std::array<Line, 4>& lines, int first_bar, std::vector<Word>& out) {
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::istringstream in(lines[l].words);
        std::string text;
        const double line_beat = 4.0 * first_bar + 8.0 * static_cast<double>(l);
        std::size_t i = 0;
        for (; in >> text; ++i) {
            Word w;
            w.rude = text[0] == '*';
            w.text = w.rude ? text.substr(1) : text;
            w.key = lines[l].notes[i];
            w.beat = line_beat + static_cast<double>(i);
            out.push_back(w);
        }
        // The line's last word holds on towards the next line, leaving a breath.
        out.back().beats = 8.0 - static_cast<double>(i - 1) - 0.5;
    }
}

}  // namespace

songs::Style title_style() {
    songs::Style s;
    s.bpm = bpm;
    s.key = 43;  // G2
    s.progression = {G};
    s.verse = {0x8828, 0x0808, 0xAAAA, 0x0000, 0x8A28, 0x2222, false};
    s.chorus = {0x8A28, 0x0808, 0xAAAA, 0x2222, 0x8A2A, 0xA2A2, true};
    s.band = {80, 25, 48, 33, 0};
    s.bass_fifths = 0.3;
    s.seed = 0x717E5u;
    return s;
}

songs::BarPlan bar_plan(int bar) {
    songs::BarPlan plan;
    plan.first_beat = 4.0 * bar;
    const Part part = part_of(bar);
    plan.section = part == Part::Chorus || part == Part::Outro ? songs::Section::Chorus
                                                               : songs::Section::Verse;
    plan.bar_in_section = bar % 8;
    plan.chord = chord_of(bar);
    plan.new_chord = true;
    plan.chord_end_beat = plan.first_beat + 4;
    // Fills end every section; the loop's last bar fills into the first.
    plan.fill = bar == 3 || bar == 11 || bar == 19 || bar == 27 || bar == 35 || bar == 39;
    plan.crash = bar == 0 || bar == 4 || bar == 12 || bar == 20 || bar == 28 || bar == 36;
    return plan;
}

std::vector<RiffNote> riff() {
    // Over G C D D: a bouncing figure of eighths, up the chord and back.
    static constexpr std::array<std::array<int, 8>, 4> bars{{
        {67, 71, 74, 71, 79, 74, 71, 74},
        {72, 76, 79, 76, 84, 79, 76, 79},
        {74, 78, 81, 78, 86, 81, 78, 81},
        {74, 78, 81, 86, 84, 81, 78, 74},
    }};
    std::vector<RiffNote> notes;
    for (int first_bar : {0, 36})
        for (int b = 0; b < 4; ++b)
            for (int e = 0; e < 8; ++e)
                notes.push_back({4.0 * (first_bar + b) + 0.5 * e,
                                 bars[static_cast<std::size_t>(b)][static_cast<std::size_t>(e)],
                                 0.45});
    return notes;
}

std::vector<Word> lyrics() {
    std::vector<Word> words;
    add_lines(verse_one, 4, words);
    add_lines(chorus, 12, words);
    add_lines(verse_two, 20, words);
    add_lines(chorus, 28, words);
    return words;
}

std::vector<Span> rude_spans() {
    std::vector<Span> spans;
    for (const Word& w : lyrics())
        if (w.rude)
            spans.push_back({w.beat * beat_seconds, (w.beat + w.beats) * beat_seconds});
    return spans;
}

}  // namespace qs::title
