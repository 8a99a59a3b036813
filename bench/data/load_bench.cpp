// Loading the whole embedded game-data block: container and tables checked,
// every texture page decoded, every embedded sound read. The target is at
// most 100 ms per load; the benchmark prints the time and the block's size.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/data/embedded.h"
#include "engine/data/loader.h"

namespace {

void load_embedded_block(benchmark::State& state) {
    const auto block = qs::embedded_game_data();
    for (auto _ : state) {
        std::string error;
        auto data = qs::load_game_data(block, error);
        if (!data) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(data);
    }
    state.counters["block_MB"] = static_cast<double>(block.size()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}
BENCHMARK(load_embedded_block)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
