// Loading the whole embedded game-data block: container and tables checked,
// every texture page decoded, every embedded sound read, with the pictures'
// pixels kept (a run that draws) or dropped (one that does not). The target
// is at most 100 ms per load; the benchmark prints the time and the block's
// size.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/data/embedded.h"
#include "engine/data/loader.h"

namespace {

void load_embedded_block(benchmark::State& state, qs::Pixels pixels) {
    const auto block = qs::embedded_game_data();
    for (auto _ : state) {
        std::string error;
        auto data = qs::load_game_data(block, error, pixels);
        if (!data) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(data);
    }
    state.counters["block_MB"] = static_cast<double>(block.size()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}
BENCHMARK_CAPTURE(load_embedded_block, pixels_kept, qs::Pixels::Keep)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(load_embedded_block, pixels_dropped, qs::Pixels::Drop)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
