// Rendering and mastering a song (see song_render.h).
#include "tools/songgen/song_render.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "tools/audiokit/biquad.h"
#include "tools/audiokit/loudness.h"

namespace qs::songs {

using audiokit::Stereo;

// The peak is taken over both channels, and either channel may cross the threshold. A silent sound
// has a threshold of zero and so returns frame 0.
std::size_t onset_frame(const Stereo& s) {
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    for (std::size_t n = 0; n < audiokit::frames_of(s); ++n)
        if (std::max(std::abs(s[2 * n]), std::abs(s[2 * n + 1])) >= peak * 0.1f)
            return n;
    return 0;
}

Stereo render_lead(audiokit::GmSynth& synth, const std::vector<LeadNote>& notes, int program_number,
                   std::size_t frames) {
    constexpr double ring = 1.2;  // seconds a released note may still sound
    // Notes alike are rendered once.
    std::map<std::tuple<int, int, std::size_t>, std::size_t> index;
    // A note's position here is also the position of its sound in the rendered list.
    std::vector<audiokit::GmSynth::Note> distinct;
    std::size_t longest = 0;
    for (const LeadNote& n : notes) {
        const audiokit::GmSynth::Note note{
            n.key, n.velocity, static_cast<std::size_t>(audiokit::frame_at(n.hold))};
        // The insertion succeeds only for an unseen key, and the stored size is the index that the
        // push then fills.
        if (index.try_emplace({note.key, note.velocity, note.hold}, distinct.size()).second)
            distinct.push_back(note);
        longest = std::max(longest, note.hold);
    }
    const std::vector<Stereo> sounds = synth.render_notes(
        program_number, distinct, longest + static_cast<std::size_t>(audiokit::frame_at(ring)));
    Stereo lead(frames * 2, 0.0f);
    for (const LeadNote& n : notes) {
        // The key must convert the hold exactly as in the first loop, or at() throws.
        const Stereo& sound = sounds[index.at(
            {n.key, n.velocity, static_cast<std::size_t>(audiokit::frame_at(n.hold))})];
        // Starting the sound early by its own onset cancels a slow attack: with an onset at frame
        // 200, a note due at frame 44100 is mixed in from 43900.
        const long onset = static_cast<long>(onset_frame(sound));
        audiokit::mix_into(lead, sound, audiokit::frame_at(n.time) - onset, 1.0f);
    }
    return lead;
}

// Sums squared samples, so overlapping windows count twice. The lead must be at least as long as
// the band, whose length bounds the index.
double lead_gain(const Stereo& band, const Stereo& lead, const std::vector<LeadNote>& notes) {
    // Energy of both in the 0.3 s after every note.
    double lead_energy = 0, band_energy = 0;
    const std::size_t window = static_cast<std::size_t>(audiokit::frame_at(0.3));
    for (const LeadNote& n : notes) {
        const std::size_t first =
            static_cast<std::size_t>(std::max(0L, audiokit::frame_at(n.time)));
        // A note beyond the end gives last below first, and its loop does not run.
        const std::size_t last = std::min(audiokit::frames_of(band), first + window);
        for (std::size_t i = first * 2; i < last * 2; ++i) {
            lead_energy += static_cast<double>(lead[i]) * lead[i];
            band_energy += static_cast<double>(band[i]) * band[i];
        }
    }
    // With either side silent the ratio has no usable logarithm, so the level stays unchanged.
    if (lead_energy <= 0 || band_energy <= 0)
        return 1.0;
    // Equal energies give -1 dB; a lead with four times the band's energy gives about -7 dB. The
    // clamp limits extreme corrections.
    const double gain_db = lead_over_band_db - 10 * std::log10(lead_energy / band_energy);
    return audiokit::from_db(std::clamp(gain_db, -12.0, 18.0));
}

void brighten(Stereo& s) {
    audiokit::Biquad::high_pass(35, 0.7071).apply(s);
    audiokit::Biquad::low_shelf(180, -3.0).apply(s);
    audiokit::Biquad::high_shelf(2500, 4.0).apply(s);
}

Stereo render_song(audiokit::GmSynth& synth, const Arrangement& arrangement, const Style& style) {
    const std::size_t frames =
        static_cast<std::size_t>(std::ceil(arrangement.seconds * audiokit::sample_rate));
    Stereo mix = synth.render(arrangement.backing, frames, audiokit::Room::Reverb);
    const Stereo lead = render_lead(synth, arrangement.lead, style.band.lead, frames);
    // The gain is measured while the mix still holds the backing alone.
    audiokit::mix_into(mix, lead, 0, static_cast<float>(lead_gain(mix, lead, arrangement.lead)));
    brighten(mix);
    // Mastering follows the equaliser, which shifts loudness, and precedes the fade, so it works
    // on the ending at full level.
    audiokit::master(mix, song_loudness);
    // The last 0.3 s fade to silence.
    const std::size_t fade = static_cast<std::size_t>(0.3 * audiokit::sample_rate);
    for (std::size_t n = frames - fade; n < frames; ++n) {
        // Runs from 1 at the first faded frame down to 1 / fade at the last.
        const float g = static_cast<float>(frames - n) / static_cast<float>(fade);
        mix[2 * n] *= g;
        mix[2 * n + 1] *= g;
    }
    return mix;
}

}  // namespace qs::songs
