// Singing the words (see vocal.h).
#include "tools/titlesong/vocal.h"

#include <algorithm>
#include <cmath>

#include "tools/titlesong/tune.h"

namespace qs::title {
namespace {

// Each lyric word is synthesized, fitted to its slot and added to two stereo takes at the same
// frame. For a rude word the clean take gets a sine computed from the already fitted word, so the
// takes match wherever no rude word lies.
constexpr double pi = 3.14159265358979323846;
constexpr int words_per_minute = 190;
constexpr double bleep_hz = 1000;

// Equal temperament from A4 (key 69, 440 Hz): 12 keys down halves the pitch, so key 57 gives 220
// Hz.
double midi_hz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// Fits a word into its slot: a short fade at both ends, cut and faded out
// if it runs past the slot, brought to a common level.
std::vector<float> shaped(std::vector<float> word, std::size_t slot) {
    const std::size_t fade_out = static_cast<std::size_t>(0.03 * audiokit::sample_rate);
    const std::size_t fade_in = static_cast<std::size_t>(0.003 * audiokit::sample_rate);
    // Cut before measuring the peak and fading, so dropped samples don't affect the level and the
    // fade-out ends at the cut.
    if (word.size() > slot)
        word.resize(slot);
    // The tiny floor keeps the gain below finite for a silent word.
    float peak = 1e-6f;
    for (float v : word)
        peak = std::max(peak, std::abs(v));
    for (std::size_t i = 0; i < word.size(); ++i) {
        float g = 0.5f / peak;
        if (i < fade_in)
            g *= static_cast<float>(i) / fade_in;
        if (i + fade_out > word.size())
            g *= static_cast<float>(word.size() - i) / fade_out;
        word[i] *= g;
    }
    return word;
}

// A bleep of the word's length and loudness.
std::vector<float> bleep_for(const std::vector<float>& word) {
    double energy = 0;
    for (float v : word)
        energy += v * v;
    // A sine of amplitude A has mean square A²/2, so this matches the word's RMS: mean square 0.02
    // gives 0.2. The max avoids dividing by zero for an empty word.
    const double amplitude = std::sqrt(2 * energy / std::max<std::size_t>(1, word.size()));
    const std::size_t fade = static_cast<std::size_t>(0.005 * audiokit::sample_rate);
    std::vector<float> bleep(word.size());
    for (std::size_t i = 0; i < bleep.size(); ++i) {
        double g = amplitude;
        if (i < fade)
            g *= static_cast<double>(i) / fade;
        if (i + fade > bleep.size())
            g *= static_cast<double>(bleep.size() - i) / fade;
        bleep[i] = static_cast<float>(g * std::sin(2 * pi * bleep_hz * i / audiokit::sample_rate));
    }
    return bleep;
}

void place(audiokit::Stereo& take, const std::vector<float>& mono, long at) {
    for (std::size_t i = 0; i < mono.size(); ++i) {
        // `at` must not be negative, as the cast would wrap. Samples past the take's end are
        // dropped, not folded to its start.
        const std::size_t n = static_cast<std::size_t>(at) + i;
        if (n >= audiokit::frames_of(take))
            break;
        take[2 * n] += mono[i];
        take[2 * n + 1] += mono[i];
    }
}

}  // namespace

std::vector<float> sing_word(audiokit::Speaker& voice, const Word& word) {
    return voice.sing(word.text, midi_hz(word.key), words_per_minute);
}

VocalTakes sing_lyrics(audiokit::Speaker& voice, std::size_t frames) {
    VocalTakes takes{audiokit::Stereo(frames * 2, 0.0f), audiokit::Stereo(frames * 2, 0.0f)};
    for (const Word& w : lyrics()) {
        const long at = audiokit::frame_at(w.beat * beat_seconds);
        // A one-beat word gets 0.5 s; the last of seven words in a line gets 8 - 6 - 0.5 = 1.5
        // beats, or 0.75 s.
        const std::size_t slot =
            static_cast<std::size_t>(audiokit::frame_at(w.beats * beat_seconds));
        const std::vector<float> sung = shaped(sing_word(voice, w), slot);
        place(takes.uncensored, sung, at);
        place(takes.clean, w.rude ? bleep_for(sung) : sung, at);
    }
    return takes;
}

}  // namespace qs::title
