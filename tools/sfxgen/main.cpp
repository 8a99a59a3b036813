// sfxgen: synthesizes the four lane hit sounds resources/sounds/snd_Q.wav,
// snd_W.wav, snd_E.wav and snd_R.wav (44,100 Hz, 16-bit PCM).
//
// Usage: qs_sfxgen REPO_ROOT
// Each is a short percussive hit with a soft attack click and a quick decay,
// kept gentle in its highs so that hundreds of hits in a song do not tire the
// ear; the four differ in pitch and timbre so the lanes can be told apart.
// The noise comes from a seeded generator, so the files are the same every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/media/wav_write.h"

namespace {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;

// One hit sound: its file, channel count, length and voice.
struct HitSound {
    const char* file;
    int channels;
    double seconds;
};

// Uniform noise in [-1, 1] from the raw generator output (the standard
// distributions may differ between library versions; the engine does not).
double noise(std::mt19937& rng) { return rng() / 2147483647.5 - 1.0; }

// A short fade at the end so the sample stops without a click.
double tail(double t, double length) { return std::min(1.0, (length - t) / 0.01); }

// Lane 1, Q: a woody tom with a falling pitch.
double tom(double t, std::mt19937& rng) {
    const double phase = 2 * pi * (180 * t + 120 * (1 - std::exp(-t * 40)) / 40);
    return 0.8 * std::sin(phase) * std::exp(-t * 14) + 0.25 * noise(rng) * std::exp(-t * 120);
}

// Lane 2, W: a bright wooden block, two inharmonic partials.
double block(double t, std::mt19937& rng) {
    return (0.6 * std::sin(2 * pi * 640 * t) + 0.3 * std::sin(2 * pi * 1710 * t)) *
               std::exp(-t * 22) +
           0.2 * noise(rng) * std::exp(-t * 200);
}

// Lane 3, E: a soft marimba-like bar, its fourth partial fading first.
double bar(double t, std::mt19937& rng) {
    return 0.7 * std::sin(2 * pi * 523.25 * t) * std::exp(-t * 8) +
           0.2 * std::sin(2 * pi * 523.25 * 3.93 * t) * std::exp(-t * 30) +
           0.08 * noise(rng) * std::exp(-t * 300);
}

// Lane 4, R: a low thump with a ringing chime over it.
double thump(double t, std::mt19937& rng) {
    const double phase = 2 * pi * (90 * t + 160 * (1 - std::exp(-t * 30)) / 30);
    return 0.75 * std::sin(phase) * std::exp(-t * 9) +
           0.18 * std::sin(2 * pi * 1046.5 * t) * std::exp(-t * 6) * (1 - std::exp(-t * 200)) +
           0.15 * noise(rng) * std::exp(-t * 150);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REPO_ROOT\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "resources" / "sounds";
    std::filesystem::create_directories(dir);
    using Voice = double (*)(double, std::mt19937&);
    const HitSound sounds[] = {{"snd_Q.wav", 2, 0.29},
                               {"snd_W.wav", 2, 0.30},
                               {"snd_E.wav", 1, 0.49},
                               {"snd_R.wav", 2, 0.66}};
    const Voice voices[] = {tom, block, bar, thump};
    for (int i = 0; i < 4; ++i) {
        const HitSound& s = sounds[i];
        const int frames = static_cast<int>(std::lround(s.seconds * rate));
        std::vector<std::int16_t> samples;
        samples.reserve(static_cast<std::size_t>(frames * s.channels));
        // One generator per channel: the stereo sounds get a little width
        // from noise that differs left and right.
        std::vector<std::mt19937> rngs;
        for (int c = 0; c < s.channels; ++c)
            rngs.emplace_back(static_cast<std::uint32_t>(1000 + 10 * i + c));
        for (int n = 0; n < frames; ++n) {
            const double t = static_cast<double>(n) / rate;
            for (int c = 0; c < s.channels; ++c) {
                const double v =
                    voices[i](t, rngs[static_cast<std::size_t>(c)]) * tail(t, s.seconds);
                samples.push_back(
                    static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 30000)));
            }
        }
        std::string error;
        if (!qs::media::write_wav((dir / s.file).string(), samples, s.channels, rate, error)) {
            std::fprintf(stderr, "sfxgen: cannot write %s: %s\n", s.file, error.c_str());
            return 1;
        }
    }
    return 0;
}
