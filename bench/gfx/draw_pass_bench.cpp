// The Draw pass of a busy song-room frame on the software canvas, whole and
// by part. The target for the whole frame is a median of at most 1.5 ms on
// one core; run with --benchmark_repetitions=N to see the median over runs.
#include <benchmark/benchmark.h>

#include "bench/gfx/song_frame.h"
#include "engine/gfx/canvas.h"

namespace {

void BM_SongRoomFrame(benchmark::State& state) {
    const qs::bench::SongFrame frame;
    qs::Canvas canvas(416, 640);
    int step = 0;
    for (auto _ : state) {
        frame.draw(canvas, step++);
        benchmark::DoNotOptimize(canvas.frame().rgba.data());
    }
}
BENCHMARK(BM_SongRoomFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// A song room played through: the mean over a 30-second stretch of ordinary
// steps (the fade-in sheet only in the first 20). One step at 100 times real
// time leaves 0.33 ms for the engine and the drawing together.
void BM_SongRoomStep(benchmark::State& state) {
    const qs::bench::SongFrame frame;
    qs::Canvas canvas(416, 640);
    int step = 0;
    for (auto _ : state) {
        frame.draw_song_step(canvas, step);
        step = (step + 1) % 900;
        benchmark::DoNotOptimize(canvas.frame().rgba.data());
    }
}
BENCHMARK(BM_SongRoomStep)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(900 * 4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Clear(benchmark::State& state) {
    qs::Canvas canvas(416, 640);
    for (auto _ : state) {
        canvas.clear(12632256);
        benchmark::DoNotOptimize(canvas.frame().rgba.data());
    }
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);

void BM_TiledRails(benchmark::State& state) {
    const qs::bench::SongFrame frame;
    qs::Canvas canvas(416, 640);
    for (auto _ : state) {
        canvas.draw_background(frame.rails(), 0.0f, 32.0f, false, true);
        benchmark::DoNotOptimize(canvas.frame().rgba.data());
    }
}
BENCHMARK(BM_TiledRails)->Unit(benchmark::kMicrosecond);

void BM_FadeSheetHalfAlpha(benchmark::State& state) {
    const qs::bench::SongFrame frame;
    qs::Canvas canvas(416, 640);
    for (auto _ : state) {
        canvas.draw_sprite(frame.sheet(), 0, 0, 0, 13, 20, 0, 0xFFFFFF, 0.5);
        benchmark::DoNotOptimize(canvas.frame().rgba.data());
    }
}
BENCHMARK(BM_FadeSheetHalfAlpha)->Unit(benchmark::kMicrosecond);

void BM_RotatedSprite(benchmark::State& state) {
    const qs::bench::SongFrame frame;
    qs::Canvas canvas(416, 640);
    for (auto _ : state) {
        canvas.draw_sprite(frame.sheet(), 0, 200, 300, 2, 2, 25, 0xFFFFFF, 1.0);
        benchmark::DoNotOptimize(canvas.frame().rgba.data());
    }
}
BENCHMARK(BM_RotatedSprite)->Unit(benchmark::kMicrosecond);

void BM_Text(benchmark::State& state) {
    const qs::bench::SongFrame frame;
    qs::Canvas canvas(416, 640);
    const std::array<std::uint32_t, 4> white = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    for (auto _ : state) {
        canvas.draw_text(frame.font(), 10, 25, "Score: 123456", 0, white, 1.0);
        benchmark::DoNotOptimize(canvas.frame().rgba.data());
    }
}
BENCHMARK(BM_Text)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
