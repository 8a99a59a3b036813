// Formant synthesis of the intro chant (see chant.h). Each voice is a
// sawtooth glottal source through a cascade of three formant resonators whose
// frequencies follow keyframes for "kay", "ar" and "vee"; noise through a
// band filter makes the K's burst and the V's buzz. Four such voices, slightly
// apart in pitch, time and stereo place, make the choir; a pitched drum marks
// each letter's arrival and a small reverb joins it all. Seeded, so every run
// writes the same file.
#include "tools/frontart/chant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace qs::frontart {

namespace {

constexpr double rate = 44100.0;
constexpr double two_pi = 2.0 * std::numbers::pi;

// A two-pole resonator of given centre frequency and bandwidth, unity gain at 0 Hz.
class Resonator {
public:
    // Retunes without clearing the filter's memory, so glides stay smooth.
    void tune(double frequency, double bandwidth) {
        const double r = std::exp(-std::numbers::pi * bandwidth / rate);
        m_c = -r * r;
        m_b = 2.0 * r * std::cos(two_pi * frequency / rate);
        m_a = 1.0 - m_b - m_c;
    }
    // Filters one sample.
    double process(double x) {
        const double y = m_a * x + m_b * m_y1 + m_c * m_y2;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_a = 1, m_b = 0, m_c = 0, m_y1 = 0, m_y2 = 0;
};

// The articulation at one moment: formants, voicing, noise and pitch factor.
struct Key {
    double time;
    double f1, f2, f3;
    double voice;
    double noise;
    double noise_band;
    double pitch;
};

// "kay" from 0 s, "ar" from 0.5 s, "vee" from 1.0 s: the letters arrive then.
const std::vector<Key> keys{
    {0.000, 400, 1800, 2600, 0.0, 0.0, 2200, 1.00},
    {0.004, 400, 1800, 2600, 0.0, 1.0, 2200, 1.00},
    {0.030, 450, 1850, 2600, 0.0, 0.35, 2400, 1.00},
    {0.055, 480, 1850, 2550, 1.0, 0.04, 2400, 1.00},
    {0.250, 430, 2050, 2650, 1.0, 0.0, 2400, 1.00},
    {0.380, 330, 2250, 2850, 0.85, 0.0, 2400, 0.98},
    {0.440, 330, 2250, 2850, 0.0, 0.0, 2400, 0.96},
    {0.500, 650, 1150, 2500, 0.0, 0.0, 2400, 1.00},
    {0.525, 700, 1150, 2500, 1.0, 0.0, 2400, 1.00},
    {0.760, 700, 1150, 2450, 1.0, 0.0, 2400, 1.00},
    {0.870, 480, 1250, 1650, 0.8, 0.0, 2400, 0.98},
    {0.940, 480, 1250, 1650, 0.0, 0.0, 2400, 0.96},
    {1.000, 250, 1400, 2400, 0.3, 0.22, 4200, 1.12},
    {1.070, 250, 1500, 2400, 0.35, 0.22, 4200, 1.12},
    {1.115, 290, 2200, 2950, 1.0, 0.02, 4200, 1.33},
    {1.650, 280, 2300, 3000, 1.0, 0.0, 4200, 1.33},
    {1.880, 280, 2300, 3000, 0.0, 0.0, 4200, 1.30},
    {9.000, 280, 2300, 3000, 0.0, 0.0, 4200, 1.30},
};

// The articulation at time t by linear interpolation between keys.
Key articulation(double t) {
    if (t <= keys.front().time) {
        return keys.front();
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const double u = (t - a.time) / (b.time - a.time);
            auto lerp = [u](double p, double q) { return p + (q - p) * u; };
            return Key{t, lerp(a.f1, b.f1), lerp(a.f2, b.f2), lerp(a.f3, b.f3), lerp(a.voice, b.voice),
                       lerp(a.noise, b.noise), lerp(a.noise_band, b.noise_band), lerp(a.pitch, b.pitch)};
        }
    }
    return keys.back();
}

// One singer of the choir.
struct Singer {
    double base_pitch;   // Hz at pitch factor 1
    double formant_scale;
    double delay;        // seconds late against the beat
    double gain;
    double pan;          // -1 left .. 1 right
};

// Sings the whole chant with one voice into a mono buffer.
std::vector<double> sing(const Singer& singer, std::size_t frames, std::mt19937& random) {
    std::vector<double> out(frames, 0.0);
    std::normal_distribution<double> white(0.0, 0.5);
    std::array<Resonator, 3> formants;
    Resonator frication;
    Resonator tilt;
    double phase = 0.0;
    const double vibrato_rate = 5.2 + singer.pan * 0.4;
    for (std::size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / rate - singer.delay;
        const Key k = articulation(t);
        const double vibrato = 1.0 + 0.012 * std::sin(two_pi * vibrato_rate * t) * std::clamp((t - 1.2) * 3.0, 0.0, 1.0);
        const double f0 = singer.base_pitch * k.pitch * vibrato;
        phase += f0 / rate;
        phase -= std::floor(phase);
        // A falling sawtooth with its step smoothed (poly-BLEP) against aliasing.
        const double dt = f0 / rate;
        double saw = 1.0 - 2.0 * phase;
        if (phase < dt) {
            const double x = phase / dt;
            saw += x * x - 2.0 * x + 1.0;
        } else if (phase > 1.0 - dt) {
            const double x = (phase - 1.0) / dt;
            saw += -(x * x + 2.0 * x + 1.0);
        }
        tilt.tune(0.0, 900.0);
        double v = tilt.process(saw) * k.voice + white(random) * 0.015 * k.voice;
        formants[0].tune(k.f1 * singer.formant_scale, 80);
        formants[1].tune(k.f2 * singer.formant_scale, 110);
        formants[2].tune(k.f3 * singer.formant_scale, 170);
        for (Resonator& r : formants) {
            v = r.process(v);
        }
        frication.tune(k.noise_band, 1600);
        v += frication.process(white(random)) * k.noise * 0.9;
        out[n] = v * singer.gain;
    }
    return out;
}

// A pitched drum hit falling from 110 Hz towards 40 Hz.
void drum(std::vector<double>& mono, double start, double gain) {
    const auto first = static_cast<std::size_t>(start * rate);
    double phase = 0.0;
    for (std::size_t n = first; n < mono.size(); ++n) {
        const double t = static_cast<double>(n - first) / rate;
        if (t > 0.6) {
            break;
        }
        const double f = 40.0 + 70.0 * std::exp(-t / 0.05);
        phase += two_pi * f / rate;
        const double attack = std::min(1.0, t / 0.002);
        mono[n] += std::sin(phase) * std::exp(-t / 0.16) * attack * gain;
    }
}

// A small Schroeder reverb: four combs in parallel, then two all-passes.
std::vector<double> reverb(const std::vector<double>& in, int spread) {
    const std::array<int, 4> comb_delays{1557 + spread, 1617 + spread, 1491 + spread, 1422 + spread};
    const std::array<int, 2> pass_delays{225 + spread / 3, 556 + spread / 3};
    std::vector<double> wet(in.size(), 0.0);
    for (int d : comb_delays) {
        std::vector<double> line(static_cast<std::size_t>(d), 0.0);
        std::size_t pos = 0;
        double damp = 0.0;
        for (std::size_t n = 0; n < in.size(); ++n) {
            const double y = line[pos];
            damp = y * 0.6 + damp * 0.4;
            line[pos] = in[n] + damp * 0.78;
            pos = (pos + 1) % line.size();
            wet[n] += y * 0.25;
        }
    }
    for (int d : pass_delays) {
        std::vector<double> line(static_cast<std::size_t>(d), 0.0);
        std::size_t pos = 0;
        for (double& s : wet) {
            const double delayed = line[pos];
            const double x = s + delayed * 0.5;
            line[pos] = x;
            s = delayed - x * 0.5;
            pos = (pos + 1) % line.size();
        }
    }
    return wet;
}

} // namespace

PcmSound synthesize_chant() {
    std::mt19937 random(0x4B5256u);
    const std::vector<Singer> choir{
        {147.0, 1.00, 0.000, 1.00, -0.45},
        {147.8, 1.02, 0.009, 0.85, 0.45},
        {73.5, 0.92, 0.004, 0.80, 0.00},
        {220.0, 1.08, 0.014, 0.35, 0.20},
    };
    std::vector<double> left(chant_frames, 0.0);
    std::vector<double> right(chant_frames, 0.0);
    for (const Singer& singer : choir) {
        const std::vector<double> voice = sing(singer, chant_frames, random);
        const double l = std::sqrt(0.5 * (1.0 - singer.pan));
        const double r = std::sqrt(0.5 * (1.0 + singer.pan));
        for (std::size_t n = 0; n < chant_frames; ++n) {
            left[n] += voice[n] * l;
            right[n] += voice[n] * r;
        }
    }
    // Normalise the voices before adding the drums, so their balance is fixed.
    double voice_peak = 1e-9;
    for (std::size_t n = 0; n < chant_frames; ++n) {
        voice_peak = std::max({voice_peak, std::abs(left[n]), std::abs(right[n])});
    }
    std::vector<double> drums(chant_frames, 0.0);
    drum(drums, 0.0, 0.55);
    drum(drums, 0.5, 0.55);
    drum(drums, 1.0, 0.75);
    for (std::size_t n = 0; n < chant_frames; ++n) {
        left[n] = left[n] / voice_peak * 0.7 + drums[n];
        right[n] = right[n] / voice_peak * 0.7 + drums[n];
    }
    const std::vector<double> wet_left = reverb(left, 0);
    const std::vector<double> wet_right = reverb(right, 23);
    PcmSound sound;
    sound.channels = 2;
    sound.sample_rate = 44100;
    sound.samples.resize(chant_frames * 2);
    double peak = 1e-9;
    for (std::size_t n = 0; n < chant_frames; ++n) {
        left[n] += wet_left[n] * 0.35;
        right[n] += wet_right[n] * 0.35;
        peak = std::max({peak, std::abs(left[n]), std::abs(right[n])});
    }
    const std::size_t fade = static_cast<std::size_t>(0.08 * rate);
    for (std::size_t n = 0; n < chant_frames; ++n) {
        double g = 0.9 / peak;
        if (n + fade > chant_frames) {
            g *= static_cast<double>(chant_frames - n) / static_cast<double>(fade);
        }
        sound.samples[2 * n] = static_cast<std::int16_t>(std::lround(left[n] * g * 32767.0));
        sound.samples[2 * n + 1] = static_cast<std::int16_t>(std::lround(right[n] * g * 32767.0));
    }
    return sound;
}

} // namespace qs::frontart
