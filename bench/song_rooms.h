// For the benchmarks that play each song room on its own: the game's five
// song rooms as a benchmark's arguments, and the game's data, loaded once.
#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/data/embedded.h"
#include "engine/data/loader.h"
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

// The embedded game data, loaded at the first call.
inline const GameData& game_data() {
    static const GameData data = [] {
        std::string error;
        std::optional<GameData> loaded = load_game_data(embedded_game_data(), error);
        if (!loaded) {
            throw std::runtime_error("game data: " + error);
        }
        return std::move(*loaded);
    }();
    return data;
}

}  // namespace qs::bench
