// Rendering the title song (see title_render.h).
#include "tools/titlesong/title_render.h"

#include <cmath>

#include "tools/audiokit/mastering.h"
#include "tools/songgen/backing.h"
#include "tools/songgen/song_render.h"
#include "tools/titlesong/tune.h"
#include "tools/titlesong/vocal.h"

namespace qs::title {
namespace {

constexpr int riff_channel = 4;
// Seconds rendered past the loop's end for the ringing to fold back.
constexpr double ring_seconds = 3.0;

std::vector<audiokit::MidiEvent> band_events(const songs::Style& style) {
    songs::BackingWriter band(style, [](double beat) { return beat * beat_seconds; });
    for (int bar = 0; bar < bar_count; ++bar)
        band.bar(bar_plan(bar));
    std::vector<audiokit::MidiEvent> events = band.events();
    events.push_back(audiokit::program(0, riff_channel, style.band.lead));
    events.push_back(audiokit::control(0, riff_channel, 7, 76));
    events.push_back(audiokit::control(0, riff_channel, 10, 70));
    events.push_back(audiokit::control(0, riff_channel, 91, 50));
    for (const RiffNote& n : riff()) {
        const long on = audiokit::frame_at(n.beat * beat_seconds);
        events.push_back(audiokit::note_on(on, riff_channel, n.key, 96));
        events.push_back(audiokit::note_off(
            audiokit::frame_at((n.beat + n.beats) * beat_seconds), riff_channel, n.key));
    }
    return events;
}

}  // namespace

std::size_t loop_frames() { return static_cast<std::size_t>(audiokit::frame_at(loop_seconds)); }

TitleRecordings render_title(audiokit::GmSynth& synth, audiokit::Speaker& voice) {
    const std::size_t loop = loop_frames();
    const std::size_t frames = loop + static_cast<std::size_t>(audiokit::frame_at(ring_seconds));
    const songs::Style style = title_style();
    audiokit::Stereo band = synth.render(band_events(style), frames, audiokit::Room::Reverb);
    audiokit::fold_into_loop(band, loop);
    VocalTakes takes = sing_lyrics(voice, loop);

    // The voice stands out of the band as the songs' lead does; one gain for
    // both takes, worked out on the words.
    std::vector<songs::LeadNote> words;
    for (const Word& w : lyrics())
        words.push_back({w.beat * beat_seconds, w.key, 100, w.beats * beat_seconds});
    const float vocal_gain = static_cast<float>(songs::lead_gain(band, takes.uncensored, words));
    TitleRecordings out{band, band};
    audiokit::mix_into(out.uncensored, takes.uncensored, 0, vocal_gain);
    audiokit::mix_into(out.clean, takes.clean, 0, vocal_gain);
    // The equaliser starts from silence; run over the loop twice so that its
    // state at the start is the one the end leaves, and keep the second pass.
    for (audiokit::Stereo* s : {&out.uncensored, &out.clean}) {
        audiokit::Stereo twice = *s;
        twice.insert(twice.end(), s->begin(), s->end());
        songs::brighten(twice);
        s->assign(twice.begin() + static_cast<long>(loop * 2), twice.end());
    }
    const audiokit::MasterPlan plan =
        audiokit::plan_master({&out.uncensored, &out.clean}, songs::song_loudness);
    audiokit::apply_master(plan, out.uncensored);
    audiokit::apply_master(plan, out.clean);
    return out;
}

}  // namespace qs::title
