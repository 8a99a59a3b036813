// The game's five song rooms as a benchmark's arguments, for the benchmarks
// that play each song room on its own.
#pragma once

#include <benchmark/benchmark.h>

#include "resource_ids.h"

namespace qs::bench {

inline void song_rooms(benchmark::internal::Benchmark* b) {
    b->ArgName("room")
        ->Arg(qs::rm_song_Velloran_Glimmerholt)
        ->Arg(qs::rm_song_Brindlemay_sprocketsong)
        ->Arg(qs::rm_song_Ostrevane_Pomarind)
        ->Arg(qs::rm_song_Brackenfold_Wobbleferry)
        ->Arg(qs::rm_song_KRV_Tindlemoor);
}

}  // namespace qs::bench
