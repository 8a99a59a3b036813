// The game-data block built from resources/, objects/ and rooms/ at build time
// and embedded in the executable (library qs_game_content).
#pragma once

#include <cstdint>
#include <span>

namespace qs {

// The embedded packed block, for load_game_data or the hand-over record.
std::span<const std::uint8_t> embedded_game_data();

}  // namespace qs
