// espeak-ng into memory, pitch estimation and resampling (see speech.h).
#include "tools/audiokit/speech.h"

#include <espeak-ng/speak_lib.h>
#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/audiokit/stereo.h"

namespace qs::audiokit {
namespace {

// espeak-ng hands its samples to a callback; this is where they go.
std::vector<short>* g_sink = nullptr;

int collect(short* wave, int count, espeak_EVENT*) {
    if (wave && g_sink)
        g_sink->insert(g_sink->end(), wave, wave + count);
    return 0;
}

// The default voice's pitch setting p gives about 53 Hz * 2^(p / 64).
constexpr double pitch_floor_hz = 53.1;
constexpr double pitch_setting_per_octave = 64.1;

int espeak_rate = 22050;

// The samples between the first and last that reach 1% of the peak.
std::vector<float> trimmed(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    const float floor = peak * 0.01f;
    std::size_t a = 0, b = s.size();
    while (a < b && std::abs(s[a]) < floor)
        ++a;
    while (b > a && std::abs(s[b - 1]) < floor)
        --b;
    return {s.begin() + static_cast<long>(a), s.begin() + static_cast<long>(b)};
}

}  // namespace

Speaker::Speaker(const std::string& voice) {
    espeak_rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (espeak_rate <= 0)
        throw std::runtime_error("espeak-ng cannot start");
    espeak_SetSynthCallback(collect);
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
        espeak_Terminate();
        throw std::runtime_error("espeak-ng has no voice " + voice);
    }
}

Speaker::~Speaker() { espeak_Terminate(); }

std::vector<float> Speaker::speak_raw(const std::string& text, int pitch, int words_per_minute) {
    std::vector<short> wave;
    g_sink = &wave;
    espeak_SetParameter(espeakPITCH, std::clamp(pitch, 0, 100), 0);
    espeak_SetParameter(espeakRANGE, 0, 0);
    espeak_SetParameter(espeakRATE, words_per_minute, 0);
    espeak_Synth(
        text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    // In synchronous mode espeak_Synth returns with every sample delivered.
    g_sink = nullptr;
    std::vector<float> out(wave.size());
    for (std::size_t i = 0; i < wave.size(); ++i)
        out[i] = wave[i] / 32768.0f;
    return trimmed(out);
}

std::vector<float> Speaker::say(const std::string& text, int pitch, int words_per_minute) {
    return resample(speak_raw(text, pitch, words_per_minute),
                    static_cast<double>(sample_rate) / espeak_rate);
}

std::vector<float> Speaker::sing(const std::string& text, double hz, int words_per_minute) {
    const int pitch =
        static_cast<int>(std::lround(pitch_setting_per_octave * std::log2(hz / pitch_floor_hz)));
    const std::vector<float> raw = speak_raw(text, pitch, words_per_minute);
    const double asked =
        pitch_floor_hz * std::pow(2.0, std::clamp(pitch, 0, 100) / pitch_setting_per_octave);
    double heard = estimate_pitch(raw, espeak_rate, asked / 1.4, asked * 1.4);
    if (heard <= 0)
        heard = asked;
    // Raising the pitch by k shortens the word by k: the resampler makes
    // 1/k as many frames, read out at the full rate.
    const double k = hz / heard;
    return resample(raw, static_cast<double>(sample_rate) / espeak_rate / k);
}

double estimate_pitch(const std::vector<float>& mono, int rate, double low_hz, double high_hz) {
    // The voiced core: the stretch where the level stays above a third of
    // its peak, measured over 10 ms blocks.
    const std::size_t block = static_cast<std::size_t>(rate / 100);
    std::vector<double> level;
    for (std::size_t i = 0; i + block <= mono.size(); i += block) {
        double e = 0;
        for (std::size_t j = i; j < i + block; ++j)
            e += mono[j] * mono[j];
        level.push_back(e);
    }
    if (level.empty())
        return 0;
    const double loudest = *std::max_element(level.begin(), level.end());
    std::size_t first = 0, last = level.size();
    while (first < last && level[first] < loudest / 9)
        ++first;
    while (last > first && level[last - 1] < loudest / 9)
        --last;
    const std::size_t a = first * block, b = last * block;
    const std::size_t min_lag = static_cast<std::size_t>(rate / high_hz);
    const std::size_t max_lag = static_cast<std::size_t>(rate / low_hz) + 1;
    if (b <= a + max_lag * 2)
        return 0;
    double best = 0;
    std::size_t best_lag = 0;
    std::vector<double> score(max_lag + 2, 0.0);
    for (std::size_t lag = min_lag; lag <= max_lag + 1; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = a; i + lag < b; ++i) {
            xy += mono[i] * mono[i + lag];
            xx += mono[i] * mono[i];
            yy += mono[i + lag] * mono[i + lag];
        }
        score[lag] = xy / std::sqrt(xx * yy + 1e-30);
        if (lag <= max_lag && score[lag] > best) {
            best = score[lag];
            best_lag = lag;
        }
    }
    if (best < 0.5 || best_lag <= min_lag)
        return 0;
    // A parabola through the peak and its neighbours places it between lags.
    const double l = score[best_lag - 1], c = score[best_lag], r = score[best_lag + 1];
    const double shift = (l - r) / (2 * (l - 2 * c + r));
    return rate / (static_cast<double>(best_lag) + (std::isfinite(shift) ? shift : 0));
}

std::vector<float> resample(const std::vector<float>& mono, double ratio) {
    std::vector<float> out(static_cast<std::size_t>(std::ceil(mono.size() * ratio)) + 16);
    SRC_DATA data{};
    data.data_in = mono.data();
    data.input_frames = static_cast<long>(mono.size());
    data.data_out = out.data();
    data.output_frames = static_cast<long>(out.size());
    data.src_ratio = ratio;
    if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0)
        throw std::runtime_error("resampling failed");
    out.resize(static_cast<std::size_t>(data.output_frames_gen));
    return out;
}

}  // namespace qs::audiokit
