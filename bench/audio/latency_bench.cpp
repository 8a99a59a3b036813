// Latency from play() to the first sample of the sound in the device callback,
// on SDL's audio device (the dummy driver unless SDL_AUDIODRIVER names another).
// Prints the mean and the worst over the repetitions, next to the device
// buffer's own length (target: at most one buffer, about 11.6 ms at 512 frames).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_format.h"
#include "engine/platform/sdl/audio/device_audio.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int snd_click = 0;

void BM_PlayToCallback(benchmark::State& state) {
    if (std::getenv("SDL_AUDIODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    qs::GameData data;
    qs::Sound click;
    click.name = "snd_click";
    click.channels = 1;
    click.sample_rate = qs::mix_rate;
    click.samples.assign(2000, 10000);
    data.sounds.push_back(click);

    std::atomic<Clock::rep> heard_at{0};
    qs::DeviceAudioOptions options;
    options.block_observer = [&](std::span<const float> block) {
        if (heard_at.load(std::memory_order_relaxed) == 0 && !block.empty() && block[0] != 0.0f) {
            heard_at.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
        }
    };
    std::unique_ptr<qs::AudioOut> audio = qs::open_device_audio(data, "", std::move(options));
    if (dynamic_cast<qs::SilentAudio*>(audio.get()) != nullptr) {
        state.SkipWithError("no audio device");
        return;
    }
    double total_ms = 0;
    double worst_ms = 0;
    int count = 0;
    for (auto _ : state) {
        // Start at a random point in the device's cycle, as a game step does.
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + 1777 * (count % 7)));
        heard_at.store(0, std::memory_order_relaxed);
        const Clock::time_point played = Clock::now();
        audio->play(snd_click, 1, false);
        while (heard_at.load(std::memory_order_acquire) == 0) {
            std::this_thread::yield();
        }
        const Clock::time_point heard{Clock::duration(heard_at.load())};
        const double ms = std::chrono::duration<double, std::milli>(heard - played).count();
        state.SetIterationTime(ms / 1000.0);
        audio->stop(snd_click);
        total_ms += ms;
        worst_ms = std::max(worst_ms, ms);
        ++count;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // let the click end
    }
    state.counters["mean_ms"] = total_ms / count;
    state.counters["worst_ms"] = worst_ms;
    state.counters["buffer_ms"] = 1000.0 * qs::device_buffer_frames / qs::mix_rate;
}
BENCHMARK(BM_PlayToCallback)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
