// The engine step in each of the game's song rooms, headless, under autoplay,
// drawing into a sink that drops everything: microseconds per step over the
// whole song, from its first step to the step that asks for the song menu,
// in the thread's CPU time.
// This is the part of a whole headless song run that the engine core owns;
// the "us_per_step" counter is the figure.
#include <benchmark/benchmark.h>

#include <time.h>

#include "bench/song_rooms.h"
#include "engine/audio/audio_out.h"
#include "engine/core/engine.h"
#include "objects/game_handover.h"
#include "objects/game_variables.h"

namespace {

// The CPU time this thread has run: other processes sharing the core do not
// count, as they would in a wall-clock figure.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void song_step(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    const qs::GameData& data = qs::bench::game_data();
    long steps = 0;
    double seconds = 0;
    for (auto _ : state) {
        qs::NullGraphics graphics;
        qs::SilentAudio audio;
        qs::Engine engine(data, qs::game_handover(), qs::Services{&graphics, &audio, nullptr}, 1);
        engine.preset_global(qs::autoplayon, 1);
        engine.start(room);
        const double begin = thread_seconds();
        while (true) {
            const qs::StepResult r = engine.step();
            ++steps;
            if (r.ended || engine.room() != room) {
                break;
            }
        }
        const double took = thread_seconds() - begin;
        state.SetIterationTime(took);
        seconds += took;
        if (engine.fatal()) {
            state.SkipWithError(engine.fatal()->c_str());
        }
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
    state.counters["us_per_step"] = seconds * 1e6 / static_cast<double>(steps);
}

BENCHMARK(song_step)
    ->Apply(qs::bench::song_rooms)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
