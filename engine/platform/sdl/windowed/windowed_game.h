// The game in its window: the SDL window, the canvas, the sound device and
// the engine, run on the paced loop until the game ends or the window closes.
#pragma once

#include <cstdint>

#include "engine/core/handover_record.h"
#include "engine/data/game_data.h"

namespace qs {

// Runs the game windowed; returns the process exit code (non-zero after a
// fatal error, whose message goes to stderr).
int run_windowed(const GameData& data, const HandoverRecord& record, std::uint64_t seed);

}  // namespace qs
