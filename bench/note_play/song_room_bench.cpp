// One whole song room under autoplay, headless, drawing every step into the
// software canvas: how many times faster than real time (30 steps a second)
// the engine plays each song, from its first step to the step that asks for
// the song menu.
//
// The figure is the "x_real_time" counter: seconds of song per second of wall
// time. The target is at least 300.
#include <benchmark/benchmark.h>

#include "bench/song_rooms.h"
#include "engine/audio/audio_out.h"
#include "engine/core/engine.h"
#include "engine/gfx/canvas.h"
#include "objects/game_handover.h"
#include "objects/game_variables.h"

namespace {

constexpr double steps_per_second = 30;

// Plays `room` with autoplay on until the room is left; returns the steps run.
long play_song(int room) {
    const qs::GameData& data = qs::bench::game_data();
    qs::Canvas canvas(data.options.window_width, data.options.window_height);
    qs::SilentAudio audio;
    qs::Engine engine(data, qs::game_handover(), qs::Services{&canvas, &audio, nullptr}, 1);
    engine.preset_global(qs::autoplayon, 1);
    engine.preset_global(qs::showreflines, 0);
    engine.start(room);
    long steps = 0;
    while (true) {
        const qs::StepResult r = engine.step();
        ++steps;
        if (r.ended || engine.room() != room)
            break;
    }
    benchmark::DoNotOptimize(canvas.frame().rgba.data());
    return steps;
}

void song_room(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    qs::bench::game_data();  // loaded once before the clock runs, not in the first room's figure
    long steps = 0;
    for (auto _ : state)
        steps += play_song(room);
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
    state.counters["x_real_time"] = benchmark::Counter(
        static_cast<double>(steps) / steps_per_second, benchmark::Counter::kIsRate);
}

BENCHMARK(song_room)
    ->Apply(qs::bench::song_rooms)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
